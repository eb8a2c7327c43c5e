#pragma once
// The one widget per form that paints its panels, hit-tests clicks and shows hints.

#include <QWidget>

#include <vector>

namespace ui {

class Form;
class Panel;

class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(Form *form);

    // Rows of the spatial index, in pixels.
    static constexpr int bandHeight = 64;

    void markDirty(const QRect &r); // content coordinates
    void invalidateIndex() { m_indexValid = false; }
    void flushDirty();
    // Topmost showing panel containing p, or nullptr.
    Panel *panelAt(const QPoint &p);
    // Ids of the showing panels that intersect r, in paint order.
    std::vector<int> panelsIn(const QRect &r);

    // Small panels are painted from pixmaps of their look, shared by all forms: equal
    // cells (size, colours, bevels, font, caption) blit one pixmap. Off paints every
    // panel directly (for comparisons); both give the same pixels.
    static void setLookCache(bool on);
    static bool lookCache();
    static void clearLookCache();
    // Looks painted into the cache so far (each cache miss paints one).
    static quint64 looksPainted();
    // Pixels repainted by all canvases so far.
    static quint64 pixelsPainted();
    // On: the changed areas of a flush are repainted as one rectangle around them all (a
    // reference for benchmarks).
    static void setOneRepaintArea(bool on);
    // Above this many changed areas in one flush, they are joined per band.
    static constexpr size_t maxDirtyRects = 64;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;

private:
    void rebuildIndex();
    void paintArea(QPainter &p, const QRect &area);
    void paintPanel(QPainter &p, const Panel &panel, const QRect &abs);
    void paintCached(QPainter &p, const Panel &panel, const QRect &abs);

    Form *m_form;
    std::vector<std::vector<int>> m_bands;
    std::vector<QRect> m_rects; // absolute rect per panel id, as of the last index build
    bool m_indexValid = false;
    std::vector<QRect> m_dirty;
    int m_pressed = -1;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

// Draws a 3D frame of the given width into r and shrinks r by it.
void frame3D(QPainter &p, QRect &r, const QColor &topLeft, const QColor &bottomRight, int width);

} // namespace ui
