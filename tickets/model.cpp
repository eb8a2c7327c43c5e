/*
 * Looks up a system's facts by its number, sorts codes into display kinds, cuts the digits of a
 * Losnummer and decides whether a ticket plays on a given day. The system lookups share one range
 * check. The Losnummer functions share one padded text, so changing the padding changes both the
 * shown digits and the Superzahl.
 */
#include "tickets/model.h"

namespace tickets {

const SystemFacts &systemFactsOf(int j)
{
    // j counts from 1 and the table from 0, so j = 1 reads element 0; systemKey, systemCode and
    // systemLaenge rely on this check.
    if (j < 1 || j > systemCount)
        throw ui::RangeError();
    return systemFacts[size_t(j - 1)];
}

QString systemKey(int j) { return factText(systemFactsOf(j).key); }
int systemCode(int j) { return systemFactsOf(j).code; }
int systemLaenge(int j) { return systemFactsOf(j).laenge; }

int kindOf(int code)
{
    if (code >= kindNormal && code <= kindVollMax)
        return code;
    if (code >= vewCodeBase)
        return kindVew;
    return 0;
}

QChar kindZiffer(int kind)
{
    const KindFacts *k = factsOfKind(kind);
    if (!k)
        throw ui::RangeError();
    return QLatin1Char(k->ziffer);
}

// 12345 becomes "0012345": shown digits "001234", Superzahl "5".
QString losnummerText(int losnummer) { return QString::number(losnummer).rightJustified(7, QLatin1Char('0')); }

QString losnummerDigits(int losnummer) { return losnummerText(losnummer).left(6); }

QString superzahlDigit(int losnummer) { return losnummerText(losnummer).mid(6, 1); }

int superzahlZiffer(int losnummer)
{
    const QString ziffer = superzahlDigit(losnummer);
    if (ziffer.size() != 1 || ziffer.at(0) < QLatin1Char('0') || ziffer.at(0) > QLatin1Char('9'))
        return -1;
    return ziffer.at(0).unicode() - '0';
}

bool TScheindata::spieltAm(const QDate &tag) const { return spieltAn(ziehungstage, gueltigAb, gueltigBis, tag); }

bool spieltAn(int ziehungstage, const QDate &gueltigAb, const QDate &gueltigBis, const QDate &tag)
{
    // Must precede the date check, or a ticket without limits would lose every undated drawing.
    if (ziehungstage == TScheindata::ziehungMiSa && gueltigAb.isNull() && gueltigBis.isNull())
        return true;
    if (!tag.isValid())
        return false;
    // Both limits are inclusive: the first and last day still count.
    if ((!gueltigAb.isNull() && tag < gueltigAb) || (!gueltigBis.isNull() && tag > gueltigBis))
        return false;
    if (ziehungstage == TScheindata::ziehungMiSa)
        return true;
    const int wochentag = tag.dayOfWeek();
    return ((ziehungstage & TScheindata::ziehungMi) && wochentag == Qt::Wednesday)
           || ((ziehungstage & TScheindata::ziehungSa) && wochentag == Qt::Saturday);
}

} // namespace tickets
