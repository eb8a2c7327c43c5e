#include "tickets/entwurf.h"

#include "ui/errors.h"
#include "ui/inifile.h"

namespace tickets {

std::vector<EntwurfFehler> entwurfPruefen(const Entwurf &) { return {}; }
qint64 entwurfReihen(const Entwurf &) { return 0; }
geld::Cent entwurfEinsatz(const Entwurf &, const geld::Einstellungen &) { return 0; }
QString entwurfArt(const Entwurf &) { return {}; }

Scheindatei::Scheindatei(const QByteArray &) {}
Scheindatei Scheindatei::laden(const QString &) { return {}; }
std::vector<Entwurf> Scheindatei::scheine() const { return {}; }
std::optional<Entwurf> Scheindatei::schein(int) const { return std::nullopt; }
int Scheindatei::ersetzen(const Entwurf &) { return 0; }
void Scheindatei::loeschen(int) {}
int Scheindatei::freieNummer() const { return 0; }
QByteArray Scheindatei::bytes() const { return {}; }
void Scheindatei::speichern(const QString &file) const { ui::writeFileAtomically(file, bytes()); }

} // namespace tickets
