// The help menu: About box and the help window.

#include "app/lotto.h"

void Tflotto::About1Click() {}
void Tflotto::OnlineHilfe1Click() {}
