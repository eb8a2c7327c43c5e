// The archive commands of the main menu and the exit command that saves the archive.

#include "app/lotto.h"

void Tflotto::File1Click() {}
void Tflotto::ExitSaveAllClick() {}
void Tflotto::Archivaufschalten1Click() {}
void Tflotto::Archivladen1Click() {}
void Tflotto::Archivladenvon1Click() {}
void Tflotto::Archivspeichern1Click() {}
void Tflotto::Archivspeichernunter1Click() {}
