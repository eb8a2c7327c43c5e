// Compiled as a source that links kk_tickets: its own and its links' headers are found, a
// window header is not.
#include "tickets/reader.h"
#include "ui/form.h"
