/*
 * Turns typed amounts and dated price settings into integer cents and back, and works out what one
 * ticket staked and won in a drawing. Text loses its blanks, currency and sign first and then has
 * to pass a strict digit test, so a reader gives an exact value or nullopt. Settings go from the
 * ini file through verlaufLesen into Preise, and Preise::am picks the values of one day for
 * einsatz and ziehungsBilanz. ziehungsBilanz fills a Bilanz for one drawing, addieren adds such
 * results up, and unbekanntText words what stayed unknown. No call leaves state behind for the
 * next.
 */
#include "geld/geld.h"

#include "ui/inifile.h"

#include <QStringList>

namespace geld {

namespace {

// Takes ASCII digits alone; QChar::isDigit would also let through digits of other scripts. Empty
// text is refused, so a caller that allows an empty part has to test for it first, as betragLesen
// does with the cents.
bool nurZiffern(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567" with groups of three after the first: the digits, or nullopt.
std::optional<QString> gruppiert(QStringView s)
{
    // The split keeps empty parts, so "1..234" and ".234" give an empty group, which nurZiffern
    // then refuses.
    const QList<QStringView> teile = s.split(QLatin1Char('.'));
    QString out;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QStringView t = teile[i];
        // The first group may have one to three digits, each later one exactly three: "1.234"
        // passes, "1.23" and "1234.567" do not.
        if (!nurZiffern(t) || (i == 0 ? t.size() > 3 : t.size() != 3))
            return std::nullopt;
        out += t;
    }
    return out;
}

// Twelve digits of euros stay below 10^14 once multiplied by 100 for cents.
constexpr int maxEuroStellen = 12; // far beyond any jackpot, far within qint64

} // namespace

namespace {

// The amount without blanks, the sign of the currency and the leading sign, which goes to
// `negativ`.
QString ohneZeichen(QStringView text, bool &negativ)
{
    QString s;
    // Blanks go first, inner ones too, so that "6 EUR" and "6 €" end directly with the currency
    // when it is looked for.
    for (const QChar c : text)
        if (!c.isSpace())
            s += c;
    // One currency mark is taken off, and only at the end. A second one, or one in front as in
    // "€5", stays in the text and fails the callers' digit test.
    if (s.endsWith(QStringLiteral("EUR"), Qt::CaseInsensitive))
        s.chop(3);
    else if (s.endsWith(QChar(0x20AC)))
        s.chop(1);
    negativ = false;
    // A single leading sign is removed: "--5" leaves "-5", which is no longer all digits and is
    // refused later.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negativ = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    return s;
}

} // namespace

// Each branch only splits the text into euros and cents; the shared tests after them decide
// whether both parts are digits of an allowed length. A new branch may therefore leave bad
// characters in either part.
std::optional<Cent> betragLesen(QStringView text)
{
    bool negativ = false;
    const QString s = ohneZeichen(text, negativ);
    // Also the end for a lone "-" or "€", of which nothing is left.
    if (s.isEmpty())
        return std::nullopt;

    QString euro;
    QString cent;
    const qsizetype komma = s.indexOf(QLatin1Char(','));
    if (komma >= 0) {
        if (s.indexOf(QLatin1Char(','), komma + 1) >= 0)
            return std::nullopt;
        const QStringView links = QStringView(s).left(komma);
        cent = s.mid(komma + 1);
        // Dots before a comma can only group thousands: "1.234,56" gives euros "1234" and cents
        // "56", so 123456. Without a dot the euros may have any length up to maxEuroStellen.
        if (links.contains(QLatin1Char('.'))) {
            const auto g = gruppiert(links);
            if (!g)
                return std::nullopt;
            euro = *g;
        } else {
            euro = links.toString();
        }
        // ",50" reads as 50 cents.
        if (euro.isEmpty())
            euro = QStringLiteral("0");
    } else if (s.count(QLatin1Char('.')) == 1 && s.size() - s.indexOf(QLatin1Char('.')) - 1 == 2) {
        return std::nullopt; // "12.34": a decimal point, or a slip in "1.234"?
    } else if (s.count(QLatin1Char('.')) == 1 && s.size() - s.indexOf(QLatin1Char('.')) - 1 <= 1) {
        // Here at most one digit follows the only dot, so it is a decimal point: "1.5" gives "1"
        // and "5", ".5" gives "0" and "5", and "12." is refused for its missing decimals.
        const qsizetype punkt = s.indexOf(QLatin1Char('.'));
        euro = punkt == 0 ? QStringLiteral("0") : s.left(punkt);
        cent = s.mid(punkt + 1);
        if (cent.isEmpty())
            return std::nullopt;
    } else if (s.contains(QLatin1Char('.'))) {
        // What is left has several dots, or one with three or more digits behind it: "1.234"
        // becomes 1234 euros, "1.2345" fails in gruppiert.
        const auto g = gruppiert(s);
        if (!g)
            return std::nullopt;
        euro = *g;
    } else {
        euro = s;
    }
    // This also catches letters left over from any branch. Leading zeros count towards the length.
    if (!nurZiffern(euro) || euro.size() > maxEuroStellen)
        return std::nullopt;
    // Empty cents are fine here, since whole euros such as "1234" have none.
    if (cent.size() > 2 || (!cent.isEmpty() && !nurZiffern(cent)))
        return std::nullopt;
    if (komma >= 0 && cent.isEmpty())
        return std::nullopt; // "12," is a slip, not 12 €
    // Padded on the right because a single decimal means tenths: "1,5" becomes 1 × 100 + 50 = 150.
    cent = cent.leftJustified(2, QLatin1Char('0'));
    const Cent wert = euro.toLongLong() * 100 + cent.toLongLong();
    return negativ ? -wert : wert;
}

namespace {

// "12.34" with its sign and currency: one "." before exactly two digits, no ",".
bool punktVorZweiZiffern(QStringView text)
{
    // Sign, currency and blanks are dropped for this test, so "-12.34 €" is looked at as "12.34".
    // A dot at the very start does not count.
    QString s;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','))
            s += c;
    const qsizetype punkt = s.indexOf(QLatin1Char('.'));
    return punkt > 0 && s.count(QLatin1Char('.')) == 1 && !s.contains(QLatin1Char(',')) && s.size() - punkt - 1 == 2;
}

} // namespace

// Meant for a text betragLesen has already refused; for a readable amount it would still answer
// "ist kein Betrag".
QString betragGrund(QStringView text)
{
    // The hint is built from the user's own text with the dot turned into a comma: "12.34 €"
    // suggests "12,34 €".
    if (punktVorZweiZiffern(text) && !betragLesen(text))
        return QStringLiteral("ist mehrdeutig (Punkt vor zwei Ziffern; Cent mit Komma: %1)")
            .arg(text.trimmed().toString().replace(QLatin1Char('.'), QLatin1Char(',')));
    return QStringLiteral("ist kein Betrag");
}

std::optional<Cent> betragMitPunktLesen(QStringView text, QString *grund)
{
    // Writes the reason when the caller wants one and gives nullopt. On success *grund is left
    // untouched.
    auto nein = [&](const QString &warum) -> std::optional<Cent> {
        if (grund)
            *grund = warum;
        return std::nullopt;
    };
    // A comma anywhere hands the whole text to betragLesen and its rules: "1.234,56" reads as
    // 1234,56 €, while "1.234" without a comma is refused further down.
    if (text.contains(QLatin1Char(','))) {
        if (const std::optional<Cent> wert = betragLesen(text))
            return wert;
        return nein(betragGrund(text));
    }
    bool negativ = false;
    const QString s = ohneZeichen(text, negativ);
    const qsizetype punkt = s.indexOf(QLatin1Char('.'));
    // Only the first dot splits: "10693.40" gives "10693" and "40", so 1069340 cents. A further
    // dot ends up in the cents and is caught by the next test.
    const QString euro = punkt < 0 ? s : s.left(punkt);
    const QString cent = punkt < 0 ? QString() : s.mid(punkt + 1);
    if (punkt >= 0 && (cent.size() > 2 || cent.contains(QLatin1Char('.'))))
        return nein(QStringLiteral("hat mehr als zwei Nachkommastellen (der Punkt ist hier das Dezimalzeichen)"));
    // One side of the dot may be missing, but only the left: ".5" is 50 cents, "5." is refused
    // because nurZiffern rejects empty text.
    if ((!euro.isEmpty() && !nurZiffern(euro)) || (euro.isEmpty() && cent.isEmpty()) || euro.size() > maxEuroStellen
        || (punkt >= 0 && !nurZiffern(cent)))
        return nein(QStringLiteral("ist kein Betrag"));
    // An empty part counts as zero: missing euros convert to 0 and missing cents are padded to
    // "00".
    const Cent wert = euro.toLongLong() * 100 + cent.leftJustified(2, QLatin1Char('0')).toLongLong();
    return negativ ? -wert : wert;
}

namespace {

// Euros and cents with a decimal comma; the euros grouped by thousands when `gruppiert`.
QString betragMitKomma(Cent cent, bool gruppiert)
{
    const bool negativ = cent < 0;
    // The smallest Cent has no positive counterpart in 64 bits, so one is added before the sign is
    // turned and again afterwards: -5 gives 4 + 1 = 5.
    const quint64 b = negativ ? quint64(-(cent + 1)) + 1 : quint64(cent);
    const QString euro = QString::number(b / 100);
    QString text = negativ ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < euro.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: "1234567" gets one
        // before index 1 and index 4. Without i > 0, "123" would start with a dot.
        if (gruppiert && i > 0 && (euro.size() - i) % 3 == 0)
            text += QLatin1Char('.');
        text += euro[i];
    }
    // Padded on the left, unlike when reading: 5 cents are ",05".
    return text + QLatin1Char(',') + QString::number(b % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString betragWert(Cent cent) { return betragMitKomma(cent, false); }

QString betragZahl(Cent cent) { return betragMitKomma(cent, true); }

QString betragText(Cent cent) { return betragZahl(cent) + QStringLiteral(" \u20AC"); }

std::optional<QString> zusatzZahlLesen(Zusatz z, QStringView text)
{
    QString s;
    for (const QChar c : text)
        if (!c.isSpace())
            s += c;
    // The result stays text so that leading zeros survive: "012 3456" gives "0123456" for Spiel
    // 77.
    if (s.size() != stellen(z) || !nurZiffern(s))
        return std::nullopt;
    return s;
}

QString losZiffern(Zusatz z, int losnummer)
{
    // A Losnummer is a positive number; anything else has no digits to compare.
    const QString ziffern = QString::number(qint64(losnummer) < 0 ? 0 : losnummer).rightJustified(7, QLatin1Char('0'));
    // Seven padded digits serve both lotteries: 42 is "0000042" for Spiel 77 and "000042" for
    // Super 6. Of a longer number the front digits are dropped.
    return ziffern.right(stellen(z));
}

int endTreffer(Zusatz z, int losnummer, QStringView gezogen)
{
    // An empty or wrongly long number gives 0, the same as no match. A caller that must tell "not
    // known" from "nothing won" has to test for empty first, as ziehungsBilanz does.
    const qsizetype n = stellen(z);
    if (gezogen.size() != n || !nurZiffern(gezogen))
        return 0;
    // Digit by digit from the right, as losZiffern pads them; no text is built, since this
    // runs for every ticket of every drawing of a period.
    qint64 los = losnummer < 0 ? 0 : losnummer;
    int treffer = 0;
    // Losnummer 1234567 against "0004567" matches 7, 6, 5 and 4, then 3 differs from 0: four
    // digits. Once los is used up, los % 10 gives 0, which stands for the padding. The bound n
    // keeps the index within the drawn number.
    while (treffer < n && int(los % 10) == gezogen[n - 1 - treffer].unicode() - u'0') {
        los /= 10;
        ++treffer;
    }
    return treffer;
}

// --- settings ---------------------------------------------------------------------------

Cent Preisverlauf::am(const QDate &tag) const
{
    // The last step that has begun by `tag` wins, which relies on ascending steps. With the
    // default row prices a day in 2015 passes 75, takes 100 and stops at the step of 2020. A null
    // day never stops, so it gets the last step; a day before a dated first step gets 0.
    Cent wert = 0;
    for (const Stufe &s : stufen) {
        if (tag.isValid() && s.ab.isValid() && s.ab > tag)
            break;
        wert = s.wert;
    }
    return wert;
}

QDate euroAb() { return QDate(2013, 5, 4); }

Preise::Preise(const Einstellungen &e)
    : proReihe{{{QDate(), e.proReihe}}}, spiel77{{{QDate(), e.spiel77}}}, super6{{{QDate(), e.super6}}},
      gebuehr{{{QDate(), e.gebuehr}}}, quote9{{{QDate(), e.quote9}}}
{}

Einstellungen Preise::am(const QDate &tag) const
{
    // Today replaces a null day here, because Preisverlauf::am would take the latest step for it,
    // even one that begins in the future.
    const QDate t = tag.isValid() ? tag : QDate::currentDate();
    // The order has to follow the fields of Einstellungen. All are Cent, so a swap would still
    // compile.
    return {proReihe.am(t), spiel77.am(t), super6.am(t), gebuehr.am(t), quote9.am(t)};
}

namespace {

const QString tagFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

// Reads all steps into `gelesen` and gives up at the first bad one, so a half-read price history
// is never returned. The default comes in only at the end, when the first step has a day.
std::optional<Preisverlauf> verlaufLesen(QStringView text, const Preisverlauf &vorgabe, QString *grund)
{
    auto nein = [&](const QString &warum) -> std::optional<Preisverlauf> {
        if (grund)
            *grund = warum;
        return std::nullopt;
    };
    Preisverlauf gelesen;
    const QList<QStringView> teile = text.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QStringView teil = teile[i].trimmed();
        // Only an empty part at the end is passed over. ";1,20" fails as an amount, and an empty
        // part between two steps fails for its missing day.
        if (teil.isEmpty() && i > 0 && i == teile.size() - 1)
            break; // "1,20;" ends with its separator
        QStringView betrag = teil;
        QDate ab;
        // "<amount> ab <day>": the last word "ab" separates them.
        const qsizetype at = teil.lastIndexOf(QStringLiteral(" ab "), -1, Qt::CaseInsensitive);
        if (at >= 0) {
            betrag = teil.left(at).trimmed();
            // The four skipped characters are " ab " with both blanks.
            const QStringView tag = teil.mid(at + 4).trimmed();
            // The short pattern lets users write 4.5.2013, while messages and verlaufText use
            // tagFormat.
            ab = QDate::fromString(tag.toString(), QStringLiteral("d.M.yyyy"));
            if (!ab.isValid())
                return nein(QStringLiteral("hat kein gültiges Datum (\u201E%1\u201C, erwartet TT.MM.JJJJ)").arg(tag));
            // The same day twice is refused too, so one day never has two values. Preisverlauf::am
            // depends on this order, as it stops at the first later step.
            if (!gelesen.stufen.empty() && gelesen.stufen.back().ab.isValid() && ab <= gelesen.stufen.back().ab)
                return nein(QStringLiteral("hat die Daten nicht aufsteigend (%1 nach %2)")
                                .arg(ab.toString(tagFormat), gelesen.stufen.back().ab.toString(tagFormat)));
        } else if (i > 0) {
            return nein(QStringLiteral("hat nach dem ersten Wert einen ohne \u201Eab TT.MM.JJJJ\u201C"));
        }
        const std::optional<Cent> wert = betragLesen(betrag);
        // With several steps or a day, the message quotes the amount so that the user can find it;
        // a single value needs only the reason.
        if (!wert)
            return nein(teile.size() > 1 || at >= 0
                            ? QStringLiteral("hat \u201E%1\u201C, das %2").arg(betrag, betragGrund(betrag))
                            : betragGrund(betrag));
        // betragLesen accepts a minus sign, but a price cannot be negative.
        if (*wert < 0)
            return nein(teile.size() > 1 || at >= 0 ? QStringLiteral("hat den negativen Betrag %1").arg(betrag)
                                                    : QStringLiteral("ist negativ"));
        gelesen.stufen.push_back({ab, *wert});
    }
    if (gelesen.stufen.empty())
        return nein(QStringLiteral("ist kein Betrag"));
    // A first step without a day covers all earlier time, so nothing of `vorgabe` is needed.
    if (!gelesen.stufen.front().ab.isValid())
        return gelesen;
    // Dated from some day on: before it the steps of the default hold.
    Preisverlauf v;
    // Default steps on or after the first day read are dropped, which keeps the order. "1,10 ab
    // 01.01.2015" over the default row price gives 0,75, then 1,00 from 2013 and 1,10 from 2015;
    // the 1,20 of 2020 is gone.
    for (const Preisverlauf::Stufe &s : vorgabe.stufen)
        if (!s.ab.isValid() || s.ab < gelesen.stufen.front().ab)
            v.stufen.push_back(s);
    v.stufen.insert(v.stufen.end(), gelesen.stufen.begin(), gelesen.stufen.end());
    return v;
}

QString verlaufText(const Preisverlauf &v)
{
    QStringList teile;
    for (const Preisverlauf::Stufe &s : v.stufen)
        teile << (s.ab.isValid() ? betragWert(s.wert) + QStringLiteral(" ab ") + s.ab.toString(tagFormat)
                                 : betragWert(s.wert));
    return teile.join(QStringLiteral("; "));
}

namespace {

// Ties a key of the file to its member of Preise. Reading, checking and writing all loop over this
// table, so a new price needs one row here. The key is a plain literal so that the table can be
// constexpr.
struct Schluessel {
    const char16_t *key;
    Preisverlauf Preise::*wert;
};
constexpr std::array<Schluessel, 5> schluessel = {{
    {u"einsatz-reihe", &Preise::proReihe},
    {u"einsatz-spiel77", &Preise::spiel77},
    {u"einsatz-super6", &Preise::super6},
    {u"gebuehr", &Preise::gebuehr},
    {u"quote-gwkl9", &Preise::quote9},
}};

} // namespace

Preise preiseLesen(const ui::IniFile &ini, const Preise &vorgabe)
{
    // Starts from the default and replaces key by key, so one bad value does not affect the
    // others. It is passed over without a word; einstellungenBefunde reports it.
    Preise p = vorgabe;
    for (const Schluessel &s : schluessel) {
        const QString key = QString::fromUtf16(s.key);
        if (!ini.hasKey(geldSection, key))
            continue;
        if (std::optional<Preisverlauf> v = verlaufLesen(ini.readString(geldSection, key, QString()), vorgabe.*s.wert))
            p.*s.wert = std::move(*v);
    }
    return p;
}

Einstellungen einstellungenLesen(const ui::IniFile &ini, const Einstellungen &vorgabe)
{
    // The null day means today. As `vorgabe` holds on every day, a value dated in the future
    // leaves it in force until then.
    return preiseLesen(ini, Preise(vorgabe)).am({});
}

std::vector<EinstellungBefund> einstellungenBefunde(const ui::IniFile &ini, const Preise &vorgabe)
{
    // Runs the same reader over the same keys as preiseLesen. The findings fit what was really
    // passed over only if both get the same `vorgabe`.
    std::vector<EinstellungBefund> out;
    for (const Schluessel &s : schluessel) {
        const QString key = QString::fromUtf16(s.key);
        if (!ini.hasKey(geldSection, key))
            continue;
        const QString value = ini.readString(geldSection, key, QString());
        QString grund;
        if (verlaufLesen(value, vorgabe.*s.wert, &grund))
            continue;
        out.push_back(
            {key, ini.lineOf(geldSection, key),
             QStringLiteral("[geld] %1=%2 %3, es gilt %4").arg(key, value, grund, verlaufText(vorgabe.*s.wert))});
    }
    return out;
}

void preiseSchreiben(ui::IniFile &ini, const Preise &p)
{
    // Keys still at their default are written as well, so from then on the file decides and a
    // changed default no longer reaches them.
    for (const Schluessel &s : schluessel)
        ini.writeString(geldSection, QString::fromUtf16(s.key), verlaufText(p.*s.wert));
}

// Goes through an undated Preise, so each key gets a single value and no dated steps.
void einstellungenSchreiben(ui::IniFile &ini, const Einstellungen &e) { preiseSchreiben(ini, Preise(e)); }

// --- one drawing -------------------------------------------------------------------------

bool ZiehungsQuoten::leer() const
{
    // The optional is tested, not its amount: a Quote of 0 cents counts as known.
    for (const auto &q : quote)
        if (q)
            return false;
    return spiel77.isEmpty() && super6.isEmpty() && !jackpot77;
}

std::optional<Cent> quoteFuer(const ZiehungsQuoten &q, int c, const Einstellungen &e)
{
    // Guards the array index; the classes 10 and 11 that Klassen can count have no Quote.
    if (c < 1 || c > 9)
        return std::nullopt;
    if (q.quote[size_t(c)])
        return q.quote[size_t(c)];
    // The fixed Quote is only a fallback, used when the drawing brings none of its own for class
    // 9.
    if (c == 9)
        return e.quote9;
    return std::nullopt;
}

// With the default settings 12 rows and both lotteries cost 12 × 120 + 250 + 125 + 0 = 1815 cents.
// ziehungsBilanz forms the same sum with a bound, so a change to the stake belongs in both.
Cent einsatz(const ScheinEinsatz &s, const Einstellungen &e)
{
    return s.reihen * e.proReihe + (s.spiel77 ? e.spiel77 : 0) + (s.super6 ? e.super6 : 0) + e.gebuehr;
}

qint64 Bilanz::reihenOhneQuote() const
{
    qint64 n = 0;
    for (int c = 1; c <= 9; ++c)
        n += ohneQuote[size_t(c)];
    return n;
}

bool Bilanz::vollstaendig() const
{
    // Tests the same counters that unbekanntText puts into words; a new kind of gap has to be
    // added to both.
    return reihenOhneQuote() == 0 && spiel77OhneZahl == 0 && super6OhneZahl == 0 && jackpotMindestens == 0
           && spiel77OhneLos == 0 && super6OhneLos == 0 && ausgelassen == 0 && !ueberlauf;
}

namespace {

// a += b, held at grenze: a sum beyond it is marked, never wrapped.
void plus(Cent &a, Cent b, bool &ueberlauf)
{
    // The flag is only ever set here, so one flag can collect the result of many calls. Since
    // grenze is a quarter of the largest value, three sums held at it can still be added, as
    // gewinn does.
    Cent s = 0;
    if (__builtin_add_overflow(a, b, &s) || s > grenze) {
        s = grenze;
        ueberlauf = true;
    }
    a = s;
}

// n rows × quote, held at grenze.
Cent mal(qint64 n, Cent quote, bool &ueberlauf)
{
    // When the product does not fit, the bound itself is returned, and plus then keeps the total
    // at it.
    Cent p = 0;
    if (__builtin_mul_overflow(n, quote, &p) || p > grenze) {
        ueberlauf = true;
        return grenze;
    }
    return p;
}

} // namespace

QString unplausibel(int klasse, Cent wert)
{
    // Exactly 100 million euros still passes. Class 0 stands for the jackpot, which must reach
    // 177.777,00 €.
    if (wert > hoechsteQuote)
        return QStringLiteral("über 100 Mio. \u20AC");
    if (klasse == 0 && wert < spiel77Gewinne[spiel77Stellen])
        return QStringLiteral("unter dem Mindestbetrag %1").arg(betragText(spiel77Gewinne[spiel77Stellen]));
    return {};
}

// Adds field by field, so a new field of Bilanz is lost from period totals unless it is added here
// as well.
void Bilanz::addieren(const Bilanz &b)
{
    ziehungen += b.ziehungen;
    // Once either side went beyond the bound the total stays marked, even if later sums fit.
    ueberlauf = ueberlauf || b.ueberlauf;
    plus(einsatz, b.einsatz, ueberlauf);
    plus(lotto, b.lotto, ueberlauf);
    plus(spiel77, b.spiel77, ueberlauf);
    plus(super6, b.super6, ueberlauf);
    for (size_t c = 0; c < ohneQuote.size(); ++c)
        ohneQuote[c] += b.ohneQuote[c];
    spiel77OhneZahl += b.spiel77OhneZahl;
    super6OhneZahl += b.super6OhneZahl;
    jackpotMindestens += b.jackpotMindestens;
    spiel77OhneLos += b.spiel77OhneLos;
    super6OhneLos += b.super6OhneLos;
    ausgelassen += b.ausgelassen;
    for (size_t c = 0; c < spiel77Klassen.size(); ++c)
        spiel77Klassen[c] += b.spiel77Klassen[c];
    for (size_t c = 0; c < super6Klassen.size(); ++c)
        super6Klassen[c] += b.super6Klassen[c];
}

Bilanz ziehungsBilanz(const ScheinEinsatz &s, const Klassen &counts, const ZiehungsQuoten &q, const Einstellungen &e)
{
    Bilanz b;
    b.ziehungen = 1;
    b.einsatz = 0;
    // Rows × price of absurd settings must not wrap: the stake is held at grenze too.
    plus(b.einsatz, mal(s.reihen, e.proReihe, b.ueberlauf), b.ueberlauf);
    plus(b.einsatz, (s.spiel77 ? e.spiel77 : 0) + (s.super6 ? e.super6 : 0) + e.gebuehr, b.ueberlauf);
    // Counts the drawing, not the games left out, so that adding up gives a number of drawings.
    if (s.ausgelassen > 0)
        b.ausgelassen = 1;
    for (int c = 1; c <= 9; ++c) {
        const int n = counts[size_t(c)];
        if (n <= 0)
            continue;
        // Three rows in class 9 with no Quote given pay 3 × 600 = 1800 cents at the default
        // settings. Rows of a class without a Quote are counted in ohneQuote and add nothing to
        // the winnings.
        if (const std::optional<Cent> quote = quoteFuer(q, c, e))
            plus(b.lotto, mal(n, *quote, b.ueberlauf), b.ueberlauf);
        else
            b.ohneQuote[size_t(c)] += n;
    }
    // Without its digits a ticket's lottery win is not known: no number is compared.
    if (s.spiel77 && !s.losnummerGueltig) {
        b.spiel77OhneLos = 1;
    } else if (s.spiel77) {
        // A missing drawn number is counted apart, because endTreffer would return 0 and make it
        // look like a loss.
        if (q.spiel77.isEmpty()) {
            b.spiel77OhneZahl = 1;
        } else {
            const int t = endTreffer(Zusatz::Spiel77, s.losnummer, q.spiel77);
            if (t == spiel77Stellen) {
                // All seven digits pay the jackpot given, or else the table's 17777700 cents, and
                // the flag below then marks the figure as a least amount.
                b.spiel77 = q.jackpot77.value_or(spiel77Gewinne[size_t(t)]);
                if (!q.jackpot77)
                    b.jackpotMindestens = 1;
            } else {
                b.spiel77 = spiel77Gewinne[size_t(t)];
            }
            // Three matching digits are class 7 + 1 - 3 = 5. A miss is not counted, as it would
            // land in the unused index 0.
            if (t > 0)
                ++b.spiel77Klassen[size_t(zusatzKlasse(Zusatz::Spiel77, t))];
        }
    }
    if (s.super6 && !s.losnummerGueltig) {
        b.super6OhneLos = 1;
    } else if (s.super6) {
        if (q.super6.isEmpty()) {
            b.super6OhneZahl = 1;
        } else {
            const int t = endTreffer(Zusatz::Super6, s.losnummer, q.super6);
            // The table covers all cases here, with no jackpot to look up: six digits pay 10000000
            // cents, none pay 0.
            b.super6 = super6Gewinne[size_t(t)];
            if (t > 0)
                ++b.super6Klassen[size_t(zusatzKlasse(Zusatz::Super6, t))];
        }
    }
    return b;
}

namespace {

QString anzahl(qint64 n, const QString &eins, const QString &mehr)
{
    // Only exactly 1 takes the singular; 0 would take the plural.
    return n == 1 ? QStringLiteral("1 ") + eins : QString::number(n) + QLatin1Char(' ') + mehr;
}

} // namespace

QString unbekanntText(const Bilanz &b)
{
    QStringList teile;
    // Classes have a list of their own because they are joined by commas into one part, while the
    // parts are joined by semicolons.
    QStringList klassen;
    for (int c = 1; c <= 9; ++c)
        if (b.ohneQuote[size_t(c)] > 0)
            klassen << QStringLiteral("Gwkl %1 (%2)")
                           .arg(c)
                           .arg(anzahl(b.ohneQuote[size_t(c)], QStringLiteral("Reihe"), QStringLiteral("Reihen")));
    if (!klassen.isEmpty())
        teile << QStringLiteral("ohne Quote: ") + klassen.join(QStringLiteral(", "));
    if (b.spiel77OhneZahl > 0)
        teile << QStringLiteral("Spiel 77 ohne gezogene Zahl: ")
                     + anzahl(b.spiel77OhneZahl, QStringLiteral("Ziehung"), QStringLiteral("Ziehungen"));
    if (b.super6OhneZahl > 0)
        teile << QStringLiteral("Super 6 ohne gezogene Zahl: ")
                     + anzahl(b.super6OhneZahl, QStringLiteral("Ziehung"), QStringLiteral("Ziehungen"));
    if (b.spiel77OhneLos > 0)
        teile << QStringLiteral("Spiel 77 ohne gültige Losnummer: ")
                     + anzahl(b.spiel77OhneLos, QStringLiteral("Ziehung"), QStringLiteral("Ziehungen"));
    if (b.super6OhneLos > 0)
        teile << QStringLiteral("Super 6 ohne gültige Losnummer: ")
                     + anzahl(b.super6OhneLos, QStringLiteral("Ziehung"), QStringLiteral("Ziehungen"));
    if (b.ausgelassen > 0)
        teile << QStringLiteral("Spiele nicht ausgewertet (zu viele Reihen für ihr Fenster): ")
                     + anzahl(b.ausgelassen, QStringLiteral("Ziehung"), QStringLiteral("Ziehungen"));
    if (b.ueberlauf)
        teile << QStringLiteral("Summe über %1, nicht weiter gerechnet").arg(betragText(grenze));
    // Unlike the missing Quoten and numbers above, this amount is already in the winnings; the
    // line says that it may be too low.
    if (b.jackpotMindestens > 0)
        teile << QStringLiteral("Spiel-77-Jackpot mit dem Mindestbetrag %1 gezählt")
                     .arg(betragText(spiel77Gewinne[spiel77Stellen]));
    return teile.join(QStringLiteral("; "));
}

} // namespace geld
