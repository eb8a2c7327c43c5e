#include "systems/summenverlauf.h"

namespace engine {

namespace {

void anhaengen(Verlauf &v, const QDate &tag, const geld::Bilanz &ziehung)
{
    v.summe.addieren(ziehung);
    v.tage.push_back(tag);
    v.einsatz.push_back(v.summe.einsatz);
    v.gewinn.push_back(v.summe.gewinn());
    v.mindestens.push_back(ziehung.vollstaendig() ? 0 : 1);
}

} // namespace

Verlauf summenVerlauf(const std::vector<ZeilenSummen::Ziehungsgeld> &jeZiehung, int schein, const Pruefer &pruefer,
                      const geld::QuotenDatei *quoten, const geld::Preise &e, const std::optional<Zeitraum> &zeitraum)
{
    Verlauf v;
    if (schein >= int(pruefer.scheine().size()) || schein < -1)
        return v;
    v.tage.reserve(jeZiehung.size());
    v.einsatz.reserve(jeZiehung.size());
    v.gewinn.reserve(jeZiehung.size());
    v.mindestens.reserve(jeZiehung.size());
    if (schein < 0) {
        for (const ZeilenSummen::Ziehungsgeld &z : jeZiehung)
            anhaengen(v, z.zeile.datum, z.alle);
        return v;
    }
    // GeldSummen adds each drawing as the totals did, the fee included once; its sum of the
    // ticket is emptied before each drawing, so that it holds that drawing's figures alone.
    GeldSummen geld;
    geld.zeitraum = zeitraum;
    Auswertung a;
    const size_t i = size_t(schein);
    for (const ZeilenSummen::Ziehungsgeld &z : jeZiehung) {
        const ArchivZeile &zeile = z.zeile;
        pruefer.auswertenAm(zeile.ziehung, zeile.datum, a);
        if (i < geld.scheine.size())
            geld.scheine[i] = geld::Bilanz{};
        geld.addieren(a, pruefer, quoten ? quoten->lesen(zeile.stempel) : zeile.ziehung.quoten, e, zeile.datum);
        anhaengen(v, zeile.datum, geld.scheine[i]);
    }
    return v;
}

} // namespace engine
