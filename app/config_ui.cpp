#include "app/config_ui.h"

#include "app/lotto.h"
#include "tickets/config.h"

#include <QPointer>

namespace lotto {
namespace {

class MainWindowControls : public tickets::ConfigControls {
public:
    void attach(Tflotto *main) { m_main = main; }
    // True when `main` is the window served, or the served one is gone already.
    bool serves(const Tflotto *main) const { return m_main.isNull() || m_main.data() == main; }

    bool keepPositionsChecked() const override { return m_main->keepPositions->checked(); }
    void setKeepPositionsChecked(bool on) override { m_main->keepPositions->setChecked(on); }
    void setSortierenChecked(bool on) override { m_main->Sortieren->setChecked(on); }
    bool detailsBoxChecked(int kind) const override { return m_main->detailsBox(kind)->checked(); }
    void setDetailsBoxChecked(int kind, bool on) override { m_main->detailsBox(kind)->setChecked(on); }
    void setDetailsBoxEnabled(int kind, bool on) override { m_main->detailsBox(kind)->setEnabled(on); }

private:
    QPointer<Tflotto> m_main;
};

MainWindowControls &controls()
{
    static MainWindowControls instance;
    return instance;
}

} // namespace

void installConfigHooks(Tflotto *main)
{
    controls().attach(main);
    tickets::setConfigControls(&controls());
    // Once the window is gone the configuration must not reach it any more.
    QObject::connect(main, &QObject::destroyed, [main] {
        if (controls().serves(main)) {
            controls().attach(nullptr);
            tickets::setConfigControls(nullptr);
        }
    });
}

} // namespace lotto
