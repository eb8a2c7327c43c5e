#include "tickets/lottabo.h"

#include "app/state.h"
#include "version.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>

#include <utility>

using lotto::state;
namespace color = lotto::color;

namespace {

const QString arial = QStringLiteral("Arial");
const QString sans = QStringLiteral("MS Sans Serif");

// A label of the original library: no bevel, left-aligned text, fixed size.
ui::Panel *label(ui::Form *form, int l, int t, int w, int h, const ui::Font &font)
{
    ui::Panel *p = form->addPanel();
    p->setBounds(l, t, w, h);
    p->setBevelOuter(ui::BevelCut::None);
    p->setAlignment(ui::Align::Left);
    p->setFont(font);
    return p;
}

// A path row's value: a blank, then the path, or a single blank when there is none.
void showPath(ui::Panel *p, const QString &path)
{
    p->setCaption(QLatin1Char(' ') + path);
    p->setHint(path);
    p->setShowHint(!path.isEmpty());
}

} // namespace

TAboutBox::TAboutBox(std::function<Facts()> facts) : ui::Form(QStringLiteral("AboutBox")), m_facts(std::move(facts))
{
    setHideOnClose(true);
    setCaption(QStringLiteral("Product Info"));
    // Only the system menu in the title bar: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildDesign();
    setClientWidth(312);
    setClientHeight(223);
    setConstraints(320, 250, 500, 250);
    FormCreate();
}

void TAboutBox::buildDesign()
{
    const ui::Font arial16{arial, 16, false, color::black};
    const ui::Font arial13{arial, 13, false, color::black};
    const ui::Font pathFont{sans, 11, false, color::black};

    ProdLabel = label(this, 16, 11, 177, 24, arial16);
    VersLabel = label(this, 201, 11, 85, 24, arial16);
    ChangeLabel = label(this, 80, 41, 222, 16, arial13);
    NameLabel = label(this, 80, 65, 222, 16, arial13);
    OrtLabel = label(this, 80, 88, 217, 16, arial13);
    MailLabel = label(this, 80, 113, 221, 16, arial13);

    Image1 = new QLabel(canvasWidget());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(22, 54, 32, 32);
    Image1->setScaledContents(true);

    aboutOK = new ui::PushButton(this, QString());
    aboutOK->setBounds(20, 100, 41, 26);
    aboutOK->onClick = [this] { aboutOKClick(); };

    // The captions of the path rows sit on the height of the yellow value labels.
    RunLab = label(this, 20, 144, 58, 16, pathFont);
    RunLab->setCaption(QStringLiteral("RunDir"));
    RunLabel = label(this, 80, 144, 225, 16, pathFont);
    RunLabel->setColor(color::yellow);
    srcLab = label(this, 20, 168, 58, 16, pathFont);
    srcLab->setCaption(QStringLiteral("Schein(e)"));
    srcLabel = label(this, 80, 168, 225, 16, pathFont);
    srcLabel->setColor(color::yellow);
    archivLab = label(this, 20, 192, 58, 16, pathFont);
    archivLab->setCaption(QStringLiteral("Archiv"));
    archivLabel = label(this, 80, 192, 225, 16, pathFont);
    archivLabel->setColor(color::yellow);
}

void TAboutBox::FormCreate()
{
    if (state().init)
        hide();
    ProdLabel->setCaption(QStringLiteral("Kugelkontor "));
    ChangeLabel->setCaption(QStringLiteral(" Letzte Änderung: 10-Feb-2015"));
    NameLabel->setCaption(QStringLiteral(" Kugelkontor-Team"));
    OrtLabel->setCaption(QStringLiteral(" Deutschland"));
    MailLabel->setCaption(QStringLiteral(" Email: kontakt@kugelkontor.example"));
    showPath(RunLabel, m_facts().rundir);
    VersLabel->setCaption(QStringLiteral(" V" KK_VERSION));
    aboutOK->setCaption(QStringLiteral("OK"));
    srcLabel->setCaption(QStringLiteral(" "));
    archivLabel->setCaption(QStringLiteral(" "));
    // Bringing a hidden box to the front must not show it.
    raise();
}

void TAboutBox::FormShow()
{
    const Facts f = m_facts();
    showPath(srcLabel, QFileInfo::exists(f.srcfile) ? f.srcfile : QString());
    showArchivPath();
    setWidth(320);
    setHeight(250);
}

void TAboutBox::FormActivate() { showArchivPath(); }

void TAboutBox::FormResize()
{
    const int w = width() - 95;
    RunLabel->setWidth(w);
    srcLabel->setWidth(w);
    archivLabel->setWidth(w);
}

void TAboutBox::aboutOKClick() { hide(); }

void TAboutBox::setImage(const QIcon &icon) { Image1->setPixmap(icon.pixmap(32, 32)); }

bool TAboutBox::hasImage() const { return !Image1->pixmap().isNull(); }

void TAboutBox::showArchivPath()
{
    // A drawing taken over into the list counts before the archive file is first written.
    const Facts f = m_facts();
    showPath(archivLabel, QFileInfo::exists(f.archivfile) || f.archivListed ? f.archivfile : QString());
}
