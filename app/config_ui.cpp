#include "app/config_ui.h"

#include "app/lotto.h"
#include "tickets/config.h"

namespace lotto {
namespace {

class MainWindowControls : public tickets::ConfigControls {
public:
    void attach(Tflotto *main) { m_main = main; }
    bool serves(const Tflotto *main) const { return m_main == main; }

    bool keepPositionsChecked() const override { return m_main->keepPositions->checked(); }
    void setKeepPositionsChecked(bool on) override { m_main->keepPositions->setChecked(on); }
    void setSortierenChecked(bool on) override { m_main->Sortieren->setChecked(on); }
    bool detailsBoxChecked(int kind) const override { return m_main->detailsBox(kind)->checked(); }
    void setDetailsBoxChecked(int kind, bool on) override { m_main->detailsBox(kind)->setChecked(on); }
    void setDetailsBoxEnabled(int kind, bool on) override { m_main->detailsBox(kind)->setEnabled(on); }

private:
    Tflotto *m_main = nullptr;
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
}

void removeConfigHooks(Tflotto *main)
{
    // Once the window goes, the configuration must not reach it any more.
    if (controls().serves(main)) {
        controls().attach(nullptr);
        tickets::setConfigControls(nullptr);
    }
}

} // namespace lotto
