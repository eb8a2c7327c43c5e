/*
 * Connects the configuration templates of the header with the real main window: a small adapter
 * offers the calls they expect and passes each on to a control of Tflotto, so that the templates
 * work without knowing its widgets.
 */
#include "app/config_ui.h"

#include "app/lotto.h"

namespace lotto {
namespace {

// The main window's menu items and details check boxes.
struct MainWindowControls {
    Tflotto &main;

    bool keepPositionsChecked() const { return main.keepPositions->checked(); }
    void setKeepPositionsChecked(bool on) { main.keepPositions->setChecked(on); }
    void setSortierenChecked(bool on) { main.Sortieren->setChecked(on); }
    bool boxChecked(int kind) const { return main.detailsBox(kind)->checked(); }
    void setBoxChecked(int kind, bool on) { main.detailsBox(kind)->setChecked(on); }
    void setBoxEnabled(int kind, bool on) { main.detailsBox(kind)->setEnabled(on); }
};

} // namespace

void LoadCommonPar(Tflotto &main)
{
    MainWindowControls controls{main};
    loadCommonParInto(controls);
}

void applyDetails(Tflotto &main)
{
    MainWindowControls controls{main};
    applyDetailsTo(controls);
}

} // namespace lotto

// The qualified name is needed: inside the class a plain applyDetails would find this method
// itself.
void Tflotto::applyDetails() { lotto::applyDetails(*this); }
