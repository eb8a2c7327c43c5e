#include "app/help.h"

#include "app/icon.h"
#include "app/lotto.h"
#include "app/widgets.h"
#include "tickets/model.h"
#include "ui/application.h"
#include "ui/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Rows of one line of system j: all 6-number combinations for a Vollsystem, the table's
// row count for a VEW system (code 1000 + R).
int systemRows(int j)
{
    const int code = tickets::systemCode(j);
    if (code >= 1000)
        return code - 1000;
    long long rows = 1;
    for (int i = 0; i < 6; ++i)
        rows = rows * (code - i) / (i + 1);
    return int(rows);
}

QString systemTable()
{
    QString rows;
    for (int j = 1; j <= tickets::systemCount; ++j) {
        const int code = tickets::systemCode(j);
        const QString name = code >= 1000 ? QStringLiteral("VEW-System %1").arg(code - 1000)
                                          : QStringLiteral("Vollsystem 6 aus %1").arg(code);
        const QString window = code >= 1000 ? QStringLiteral("VEW-System") : QStringLiteral("Voll%1").arg(code);
        rows += QStringLiteral("<tr><td><tt>%1</tt></td><td>%2</td><td align=\"right\">%3</td>"
                               "<td align=\"right\">%4</td><td>%5</td></tr>\n")
                    .arg(tickets::systemKey(j), name)
                    .arg(tickets::systemLaenge(j))
                    .arg(systemRows(j))
                    .arg(window);
    }
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
                          "<tr><th>Systemschlüssel</th><th>System</th><th>Zahlen je Zeile</th>"
                          "<th>Reihen</th><th>Fenster / Kontrollkästchen</th></tr>\n")
        + rows + QStringLiteral("</table>\n");
}

QString prizeTable()
{
    QString rows;
    for (int c = 1; c <= 11; ++c)
        rows += QStringLiteral("<tr><td><tt>%1</tt></td><td>%2</td></tr>\n")
                    .arg(lotto::gwklShort(c).trimmed().toHtmlEscaped(), lotto::gwklLong(c).toHtmlEscaped());
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
                          "<tr><th>Anzeige</th><th>Bedeutung</th></tr>\n")
        + rows + QStringLiteral("</table>\n");
}

const char16_t *const introPart = uR"html(
<h1>Kugelkontor – Hilfe</h1>
<p>Kugelkontor prüft Ihre Tippscheine für <b>Lotto 6 aus 49</b>. Sie klicken im Hauptfenster
die sechs gezogenen Zahlen und danach die Superzahl an. Nach jeder Zahl wertet das Programm
alle Scheine Ihrer Tippdatei aus und zeigt für jeden Schein und insgesamt, wie viele Reihen in
welche Gewinnklasse fallen. Normale Spiele, Vollsysteme (6 aus 7 bis 6 aus 14) und die acht
VEW-Systeme werden unterstützt.</p>

<p><b>Inhalt:</b>
<a href="#start">Erste Schritte</a> ·
<a href="#datei">Die Tippdatei tessaro.src</a> ·
<a href="#systeme">Die Systeme</a> ·
<a href="#meldungen">Meldungen beim Einlesen</a> ·
<a href="#haupt">Das Hauptfenster</a> ·
<a href="#fenster">Die Systemfenster</a> ·
<a href="#archiv">Das Archiv</a> ·
<a href="#ini">Die Konfigurationsdatei tessaro.ini</a> ·
<a href="#menu">Die Menüs</a> ·
<a href="#pruefen">Prüfen auf der Kommandozeile</a> ·
<a href="#hlp">Eine eigene Hilfedatei</a></p>

<h2><a name="start"></a>Erste Schritte</h2>
<p>Kugelkontor arbeitet mit den Dateien des Verzeichnisses, in dem es gestartet wird:
<tt>tessaro.src</tt> (Ihre Scheine), <tt>tessaro.ini</tt> (die Einstellungen) und
<tt>tessaro.arch</tt> (das Archiv). Welche Pfade gerade gelten, zeigt <i>Hilfe → About</i>.
Aus dem Anwendungsmenü des Desktops gestartet (<tt>kugelkontor --menu</tt>) arbeitet es im Ordner
<tt>~/Kugelkontor</tt>, den es bei Bedarf anlegt.</p>
<ol>
<li>Fehlt die Konfigurationsdatei, fragt das Programm beim Start nach. Mit <b>OK</b> arbeitet es
mit den Vorgaben; eine Konfigurationsdatei entsteht, wenn Sie sie speichern (Menü
<i>FileData → Konfiguration in ConfigFile abspeichern</i> oder <i>Anwendung → Exit + Save Config</i>).
<b>Abbrechen</b> beendet das Programm.</li>
<li>Fehlt die Tippdatei, bietet das Programm an, eine Musterdatei <tt>tessaro.src</tt> zu erzeugen.
Sie enthält je einen Schein jeder Art und alle Systemschlüssel. Ersetzen Sie die Musterzahlen durch
Ihre eigenen Tipps: <i>FileData → Scheine  editieren</i> öffnet die Datei im Editor.</li>
<li>Nach Änderungen an der Tippdatei liest <i>FileData → Scheine neu einlesen</i> sie ohne Neustart
ein und baut alle Fenster neu auf; eine angefangene Ziehung wird dabei verworfen. Während eine Ziehung
ausgewertet wird („busy“), wartet der Befehl mit einer Meldung. Änderungen an der Konfigurationsdatei
gelten ab dem nächsten Start.</li>
</ol>
)html";

const char16_t *const filePart = uR"html(
<h2><a name="datei"></a>Die Tippdatei tessaro.src</h2>
<p>Die Tippdatei ist eine Textdatei im INI-Format. Jeder Schein steht in einem eigenen Abschnitt
<tt>[schein-1]</tt> bis <tt>[schein-100]</tt>; die Nummer wird ohne führende Nullen geschrieben
(<tt>[schein-05]</tt> wird nicht gefunden). Nummern dürfen fehlen. Die Scheine erscheinen in der
Reihenfolge ihrer Nummern, die normalen Scheine vor den Systemscheinen.</p>
<p>Jede Zeile eines Abschnitts hat die Form <tt>schlüssel=wert</tt>. Groß- und Kleinschreibung der
Abschnitte und Schlüssel spielt keine Rolle, Leerzeichen am Anfang und Ende des Werts werden
entfernt. Steht ein Schlüssel in einem Abschnitt zweimal, gilt der erste.</p>

<table border="1" cellspacing="0" cellpadding="3" width="100%">
<tr><th width="24%">Schlüssel</th><th width="18%">Wert</th><th>Bedeutung</th></tr>
<tr><td><tt>typ</tt></td><td><tt>normal</tt> oder <tt>system</tt></td>
<td>Art des Scheins, klein geschrieben. Jeder andere Wert (auch <tt>Normal</tt>) wird gemeldet
und der Schein übersprungen; ein Abschnitt ohne <tt>typ</tt> wird still übergangen.</td></tr>
<tr><td><tt>name</tt></td><td>beliebiger Text</td><td>Name des Scheins in allen Fenstern; fehlt er,
erscheint „?“.</td></tr>
<tr><td><tt>losnummer</tt></td><td>Zahl mit 7 Ziffern</td><td>Die Losnummer des Scheins.
Die ersten sechs Ziffern werden als Losnummer angezeigt, <b>die siebte (letzte) Ziffer ist die
Superzahl des Scheins</b>. Kürzere Zahlen werden vorn mit Nullen aufgefüllt: 42 ergibt
„000004“ und die Superzahl 2. Fehlt der Schlüssel, gilt 0.</td></tr>
<tr><td><tt>spiel-1</tt> … <tt>spiel-20</tt></td><td>6 Zahlen</td><td>Nur bei
<tt>typ=normal</tt>: bis zu 20 Spiele mit je genau sechs Zahlen.</td></tr>
<tr><td><tt>spiel-1-</tt><i>system</i> … <tt>spiel-4-</tt><i>system</i></td><td>so viele Zahlen,
wie das System verlangt</td><td>Nur bei <tt>typ=system</tt>: bis zu vier Spiele. Jedes Spiel darf
je System eine Zeile haben, zum Beispiel <tt>spiel-1-vollsystem-6aus7</tt> und
<tt>spiel-1-vollsystem-6aus8</tt> zugleich. Die Systemschlüssel stehen im nächsten Abschnitt.</td></tr>
</table>

<p><b>Zahlen</b> werden durch ein oder mehrere Leerzeichen getrennt. Eine Zeile ist gültig, wenn sie
genau so viele Zahlen enthält, wie ihr System verlangt, und keine Zahl doppelt vorkommt. Eine Zeile,
deren letzte Zahl 999 ist, wird abgelehnt. Zahlen außerhalb von 1 bis 49 werden angenommen, können aber
nie treffen; die Systemfenster zeigen Zahlen über 49 als „??“. Spiele mit höheren Nummern
(<tt>spiel-21</tt> oder <tt>spiel-5-…</tt>), einfache Spielschlüssel in Systemscheinen und
Systemschlüssel in normalen Scheinen werden ohne Meldung übergangen.</p>

<p><b>Ausschalten mit „#“:</b> Eine Zeile, die mit <tt>#</tt> beginnt, wird nicht gelesen. So schreiben
Sie Kommentare oder schalten ein Spiel vorübergehend ab, ohne es zu löschen:</p>
<pre>#spiel-1-vollsystem-6aus10=  1  2  3  4  5  6  7  8  9 10</pre>

<p><b>Beispiel:</b></p>
<pre># Meine Scheine
[schein-1]
typ=normal
name=x1
spiel-1=   1  2  3  4  5  6
spiel-2=   7 13 21 30 38 44
losnummer= 1234567

[schein-2]
typ=system
name=x2
spiel-1-vollsystem-6aus7=   1  2  3  4  5  6  7
spiel-2-vollsystem-6aus7=   1  2  3  4  5  6  7
spiel-1-vollsystem-6aus8=   1  2  3  4  5  6  7  8
#spiel-1-vollsystem-6aus12=  1  2  3  4  5  6  7  8  9 10 11 12
losnummer= 1234567

[schein-3]
typ=system
name=x3
spiel-1-vew-system-12=   1  2  3  4  5  6  7  8  9
spiel-1-vew-system-22=   1  2  3  4  5  6  7  8  9 10 11 12
losnummer= 7654321</pre>
<p>Schein 1 und 2 haben die Superzahl 7, Schein 3 die Superzahl 1.</p>
)html";

const char16_t *const systemsIntro = uR"html(
<h2><a name="systeme"></a>Die Systeme</h2>
<p>Ein <b>Vollsystem 6 aus N</b> spielt alle Kombinationen von sechs aus N Zahlen. Ein
<b>VEW-System</b> (verkürztes System) spielt eine feste Auswahl von Reihen aus seinen Zahlen; die Zahl im
Namen ist die Anzahl seiner Reihen. Normale Spiele („Normalsystem 6 aus 6“) sind eine Reihe je Spiel.
Der Schlüssel einer Systemzeile ist <tt>spiel-</tt>, die Spielnummer 1 bis 4, ein Bindestrich und der
Systemschlüssel aus der Tabelle:</p>
)html";

const char16_t *const messagesPart = uR"html(
<h2><a name="meldungen"></a>Meldungen beim Einlesen</h2>
<p>Die Tippdatei wird beim Start gelesen. Jede Meldung erscheint in einem Fehlerfenster, vor dem Text
steht die Uhrzeit.</p>
<table border="1" cellspacing="0" cellpadding="3" width="100%">
<tr><th width="40%">Meldung</th><th>Ursache</th></tr>
<tr><td><tt>readReihe: ERROR 4</tt></td><td>Eine Zahl kommt in der Zeile doppelt vor.</td></tr>
<tr><td><tt>readReihe: incorrect length=N/M</tt></td><td>Die Zeile hat die falsche Anzahl Zahlen.
M ist die verlangte Anzahl, N die gelesene Anzahl plus 1: fünf Zahlen in einem normalen Spiel ergeben
„incorrect length=6/6“.</td></tr>
<tr><td><tt>readReihe: not OK</tt></td><td>Die Zeile wird abgelehnt; allein erscheint diese Meldung,
wenn die letzte Zahl 999 ist.</td></tr>
<tr><td><tt>readScheine: NOT ok in line=</tt>…</td><td>Nennt den abgelehnten Wert.</td></tr>
<tr><td><tt>wrong line "</tt>…<tt>": EXIT</tt></td><td>Die Frage nach einer abgelehnten Zeile. <b>Ja</b>
beendet das Programm sofort (ohne weitere Meldungen), damit Sie die Datei berichtigen können. Schließen Sie
die Meldung dagegen mit Esc oder über das Fenster-Kreuz, liest das Programm ohne diese Zeile weiter.</td></tr>
<tr><td><tt>readScheine: falscher TYP=</tt>… <tt>bei Schein</tt> N</td><td>Der Wert von <tt>typ</tt> ist
weder <tt>normal</tt> noch <tt>system</tt>; der Schein wird übersprungen.</td></tr>
<tr><td><tt>readScheine: ERROR Losnummer</tt><br><tt>readScheine: vv1=</tt>…<tt>, , ERROR Losnummer</tt></td>
<td>Einem normalen Schein bzw. einem Systemschein fehlt die Losnummer; sie gilt als 0.</td></tr>
<tr><td><tt>readScheine: Quelldaten falsch! Keine gueltige Schein-Angabe!</tt></td><td>Die Datei enthält
keinen Abschnitt <tt>[schein-N]</tt> mit gültigem <tt>typ</tt>. Danach bietet das Programm die Musterdatei
an; mit <b>Abbrechen</b> läuft es ohne Scheine. Mit <b>Ja</b> wird Ihre Datei vorher als
<tt>tessaro.src.bak</tt> gesichert (gibt es die schon, als <tt>tessaro.src.bak2</tt> usw.).</td></tr>
</table>
)html";

const char16_t *const mainPart = uR"html(
<h2><a name="haupt"></a>Das Hauptfenster</h2>
<p>Die Titelleiste nennt die Anzahl der gelesenen Scheine. Von oben nach unten zeigt das Fenster:</p>
<ul>
<li><b>Details-Kästchen</b> „Normal“, „Voll7“ … „Voll14“ und „VEW“: Ein Häkchen zeigt im Fenster dieser
Art jede Reihe mit ihren sechs Zahlen; ohne Häkchen erscheinen nur die Reihenfelder. Graue Kästchen
gehören zu Arten ohne Reihen. Vollsystem 6 aus 13 und 6 aus 14 haben sehr viele Reihen; vor dem
Einschalten ihrer Details warnt das Programm (<b>Abbrechen</b> nimmt das Häkchen zurück).</li>
<li>Die Knöpfe <b>&lt;&lt;&lt;</b>, <b>Reset</b>, <b>&gt;&gt;&gt;</b> und <b>Einstellungen</b>
(siehe unten).</li>
<li>Links die <b>Gewinnklassen</b> mit den Summen über alle Scheine, rechts oben die
<b>gezogenen Zahlen</b> (sieben Felder, das siebte, rosa, für die Superzahl) und darunter das
<b>Zahlenfeld</b> 0 bis 49.</li>
<li>Unten eine <b>Ergebniszeile</b> je Schein.</li>
</ul>

<h3>Zahlen eingeben</h3>
<p>Klicken Sie die sechs gezogenen Zahlen (1 bis 49) und danach die Superzahl (0 bis 9) an. Nach jeder
Zahl werden alle Scheine ausgewertet; Sie dürfen weiterklicken, die Zahlen werden der Reihe nach
bearbeitet. Die Farbe eines Zahlenfelds zeigt seinen Zustand:</p>
<table border="1" cellspacing="0" cellpadding="3" width="100%">
<tr><td bgcolor="#00ff00">grün</td><td>noch nicht gezogen</td></tr>
<tr><td bgcolor="#c0c0c0">silbern</td><td>angeklickt, wartet auf die Auswertung</td></tr>
<tr><td bgcolor="#ffff00">gelb</td><td>ausgewertet als eine der sechs Zahlen</td></tr>
<tr><td bgcolor="#ff80c0">rosa</td><td>ausgewertet als Superzahl</td></tr>
<tr><td bgcolor="#808080"><font color="#ffffff">grau</font></td><td>der Klick, der die Eingabe
ungültig machte</td></tr>
</table>
<p>Eine schon gezogene (gelbe) Zahl kann nur noch als Superzahl angeklickt werden. Ein ungültiger Klick
(etwa 0 als gezogene Zahl oder 10 bis 49 als Superzahl) meldet „Ungültige Eingabe! Weiter mit RESET!“;
das Zahlenfeld bleibt gesperrt, bis Sie <b>Reset</b> drücken. Solange das Programm seine Fenster aufbaut,
werden Klicks mit einer Meldung übergangen.</p>

<h3>Gewinnklassen</h3>
<p>Die linke Spalte zählt die Reihen aller Scheine je Klasse; wenn die Maus auf einer Beschriftung ruht,
erscheint ihr voller Text. „2 Richtige“ und „1 Richtige“ werden mitgezählt, sind aber keine
Gewinnklassen. Während das Programm arbeitet, blinkt im untersten Feld „busy“; ein Klick auf das Feld
darüber löscht die Anzeige, falls sie hängen bleibt.</p>
)html";

const char16_t *const mainPart2 = uR"html(
<p><b>Superzahl:</b> Sobald die Superzahl ausgewertet ist, rücken bei jedem Schein, dessen Superzahl (die
siebte Ziffer seiner Losnummer) mit ihr übereinstimmt, alle Reihen mit mindestens zwei Richtigen in die
Klasse „+ Superzahl“ auf; das Superzahl-Feld seiner Ergebniszeile wird rot.</p>

<h3>Ergebniszeilen</h3>
<p>Unter der Kopfzeile „LosNr/SZ/Schein   Gwkl 1  2  3  4  5  6  7  8  9“ zeigt jede Zeile die ersten
sechs Ziffern der Losnummer, die Superzahl-Ziffer des Scheins, Nummer und Name des Scheins und elf
Felder: die Anzahl seiner Reihen in den Gewinnklassen 1 bis 9, mit 2 und mit 1 Richtigen. Leere Felder
bedeuten keine Reihe. Ein Klick auf eine Zeile markiert sie rot und holt die Systemfenster nach vorn,
in denen der Schein steht; sein Kopf ist dort hellblau hervorgehoben. Ein zweiter Klick hebt die
Markierung auf.</p>

<h3>Knöpfe</h3>
<ul>
<li><b>Reset</b> löscht die Ziehung und alle Ergebnisse.</li>
<li><b>&lt;&lt;&lt;</b> nimmt die zuletzt ausgewertete Zahl zurück; die übrigen werden neu ausgewertet.
<b>&gt;&gt;&gt;</b> nimmt eine zurückgenommene Zahl wieder hinzu. Geht der Schritt nicht, blinkt das Feld
um den Knopf rot; ist das Programm gerade beschäftigt, wird es gelb und der Klick verfällt. Eine neu
angeklickte Zahl ersetzt eine zurückgenommene.</li>
<li><b>Einstellungen</b> öffnet die Konfigurationsdatei <tt>tessaro.ini</tt> im Editor.</li>
</ul>
)html";

const char16_t *const windowsPart = uR"html(
<h2><a name="fenster"></a>Die Systemfenster</h2>
<p>Jede Art, die in der Tippdatei vorkommt, hat ein eigenes Fenster: „Normalsystem“ für die normalen
Spiele, „Vollsystem 6 aus 7“ bis „Vollsystem 6 aus 14“ und „VEW-System“ für alle VEW-Systeme. Die
Titelleiste nennt die Scheine des Fensters.</p>
<ul>
<li><b>Schein-Kopf:</b> Jeder Schein beginnt mit einem weißen Balken mit elf Zählfeldern (Gewinnklassen
1 bis 9, 2 und 1 Richtige) und dem Namensfeld. Das Namensfeld ist grün, wenn die Option
<i>Bildschirm-Positionen beibehalten</i> eingeschaltet ist, sonst blau; ein Klick darauf schaltet die
Option um.</li>
<li><b>Spielkopf:</b> Bei Systemspielen stehen die Zahlen des Spiels in einer Zeile aus
<font color="#ff00ff"><b>fuchsiaroten</b></font> Feldern.</li>
<li><b>Reihen:</b> Mit eingeschalteten Details steht jede Reihe als Spalte aus sechs Zahlen darunter,
14 Reihen nebeneinander. Aufeinanderfolgende Blöcke sind abwechselnd weiß und silbern. Getroffene Zahlen
werden gelb und danach in der Farbe der Gewinnklasse der Reihe gezeigt.</li>
<li><b>Reihenleisten:</b> Unter jedem Block liegt eine Leiste mit einem Reihenfeld je Reihe. Es zeigt
„-“ ohne Treffer, sonst die Zahl der Richtigen in der Farbe der Gewinnklasse, mit angehängtem „S“, wenn
die Superzahl die Reihe aufgewertet hat.</li>
<li><b>Details aus:</b> Ein Klick auf ein Reihenfeld öffnet ein kleines Fenster mit den sechs Zahlen der
Reihe; die Treffer sind in der Farbe des Reihenfelds markiert. Ein Klick auf dieses Fenster schließt
es wieder.</li>
<li>Ruht die Maus auf einem Feld, nennt ein Hinweis Schein, Spiel und Reihe.</li>
</ul>
)html";

const char16_t *const archivePart = uR"html(
<h2><a name="archiv"></a>Das Archiv</h2>
<p>Fertige Ziehungen lassen sich mit ihren Ergebnissen in der Archivdatei sammeln. Das Menü
<b>Archiv</b> erscheint nur, wenn in <tt>tessaro.ini</tt> im Abschnitt <tt>[common]</tt> der Eintrag
<tt>archiv=1</tt> steht. <i>ArchivFenster  aufschalten</i> lädt die Archivdatei und zeigt das
Archivfenster. Fehlt die Datei, fragt das Programm: <b>Ja</b> sucht eine andere Datei, <b>Nein</b> legt
eine leere Datei an, <b>Abbrechen</b> tut nichts.</p>
<p>Das Archivfenster „Tippreihen-Archiv“ listet je Ziehung Datum und Uhrzeit der Übernahme, die sechs
Zahlen, die Superzahl (S) und die Anzahl gewonnener Reihen in den Gewinnklassen 9 bis 1. Mehrere Zeilen
wählen Sie mit Umschalt- und Strg-Taste aus. Die Zeile „Anz:“ nennt die Anzahl der Zeilen und zwischen
„&gt;“ und „&lt;“ die Änderungen seit dem letzten Speichern.</p>
<table border="1" cellspacing="0" cellpadding="3" width="100%">
<tr><th width="30%">Knopf</th><th>Wirkung</th></tr>
<tr><td>Ziehung ins Archiv übernehmen</td><td>Übernimmt die Ziehung des Hauptfensters, sobald alle sechs
Zahlen und die Superzahl ausgewertet sind (nach einer Rückfrage).</td></tr>
<tr><td>Reihe editieren</td><td>Kopiert die ausgewählte Zeile in das gelbe Eingabefeld. Nach dem Ändern
beendet derselbe Knopf („Edit-Vorgang beenden“) das Bearbeiten: <b>Ja</b> speichert, <b>Nein</b> bearbeitet
weiter, <b>Abbrechen</b> verwirft die Änderung.</td></tr>
<tr><td>Reihe(n)  löschen</td><td>Löscht die ausgewählten Zeilen.</td></tr>
<tr><td>Zahlen 1-6 aufsteigend</td><td>Sortiert die sechs Zahlen der ausgewählten Zeilen.</td></tr>
<tr><td>Archiv sortieren</td><td>Sortiert alle Zeilen nach Datum und Uhrzeit (nur ohne Auswahl).</td></tr>
<tr><td>Markierung(en) wegnehmen</td><td>Hebt die Auswahl auf.</td></tr>
<tr><td>Reihe(n) abspielen</td><td>Spielt die ausgewählten Ziehungen noch einmal durch (siehe unten).</td></tr>
</table>
<p><b>Abspielen:</b> Wählen Sie Zeilen aus und drücken Sie „Reihe(n) abspielen“; nur ohne eingegebene
Ziehung im Hauptfenster möglich. Die Liste wird gesperrt, der Knopf bietet „Reihe Nr. … abspielen“ an und
das Eingabefeld zeigt die Zeile. Jeder Druck setzt das Hauptfenster zurück und gibt diese Ziehung ein, so
dass alle Scheine dafür ausgewertet werden. Nach der letzten Zeile beendet „Reihen-Replay beenden!“ das
Abspielen, setzt das Hauptfenster zurück und gibt die Liste frei.</p>
<p><b>Häufigkeiten:</b> Unter der Liste zeigt eine Leiste für jede Zahl 0 bis 49, wie oft sie in den
archivierten Ziehungen vorkommt (die Superzahl mitgezählt). Je häufiger eine Zahl, desto tiefer steht ihr
Zählfeld; „x“ steht für 100 und mehr, der Hinweis nennt die genaue Zahl. Ein Klick auf die Überschrift
zählt neu.</p>
<p><b>Speichern:</b> Die Liste wird nur auf Wunsch gespeichert: <i>Archiv in Archiv-File speichern</i>,
<i>Archiv speichern unter</i> oder <i>Anwendung → Exit + Save Config + Save Archiv</i> (schreibt nur bei
Änderungen). <i>Archiv laden von</i> liest eine andere Datei, gespeichert wird danach weiter in die
eingestellte Archivdatei. Wurde noch nichts geladen, lädt das Speichern die Archivdatei zuerst, damit
keine Ziehung verloren geht. Arbeitet in demselben Ordner schon ein anderes Kugelkontor mit der
Archivdatei (Sperrdatei <tt>tessaro.arch.lock</tt>), zeigt dieses Programm das Archiv nur an und
speichert es nicht. In der Datei steht je Ziehung eine Zeile
<tt>save-TT.MM.JJJJ-hh:mm:ss=</tt>… in Abschnitten <tt>[archiv1]</tt>, <tt>[archiv2]</tt> … zu je 600
Ziehungen.</p>
)html";

const char16_t *const iniPart = uR"html(
<h2><a name="ini"></a>Die Konfigurationsdatei tessaro.ini</h2>
<p>Sie liegt immer im Startverzeichnis. Ja/Nein-Werte werden als 1 oder 0 geschrieben.</p>
<table border="1" cellspacing="0" cellpadding="3" width="100%">
<tr><th>Abschnitt</th><th>Schlüssel</th><th>Vorgabe</th><th>Bedeutung</th></tr>
<tr><td rowspan="4"><tt>[common]</tt></td><td><tt>editor</tt></td><td>der Editor aus <tt>$VISUAL</tt>,
sonst ein installierter Texteditor (gedit, kate, mousepad …), sonst <tt>xdg-open</tt>
(Windows: <tt>c:\windows\notepad.exe</tt>)</td><td>Programm, mit dem Tipp- und Konfigurationsdatei
geöffnet werden: ein Pfad oder ein Programmname, der im Suchpfad (PATH) liegt. Fehlt das Programm,
meldet „Scheine  editieren“ das mit dem Ort, an dem es einzutragen ist.</td></tr>
<tr><td><tt>archiv</tt></td><td>0</td><td>1 schaltet das Archiv und sein Menü ein.</td></tr>
<tr><td><tt>srcfile</tt></td><td><tt>tessaro.src</tt></td><td>Die Tippdatei.</td></tr>
<tr><td><tt>archivfile</tt></td><td><tt>tessaro.arch</tt></td><td>Die Archivdatei.</td></tr>
<tr><td rowspan="3"><tt>[show]</tt></td><td><tt>details</tt></td><td><tt>6DE</tt></td><td>Details je Art:
die Zeichen <tt>6</tt>, <tt>7</tt>, <tt>8</tt>, <tt>9</tt>, <tt>a</tt> … <tt>f</tt> schalten die Details
für Normal, Voll7, Voll8, Voll9, Voll10 … Voll14 und VEW ein; die großen Buchstaben <tt>A</tt> …
<tt>F</tt> sperren Voll10 … Voll14 und VEW. „6DE“ heißt: Details der normalen Spiele an, Voll13 und
Voll14 gesperrt. Beim Speichern wird der Wert aus den Häkchen neu gebildet und erhält immer ein
<tt>E</tt>.</td></tr>
<tr><td><tt>sort</tt></td><td>0</td><td>1 sortiert die sechs Zahlen, sobald sie vollständig sind.</td></tr>
<tr><td><tt>positions</tt></td><td>1</td><td>1 merkt sich die Fensterpositionen (Abschnitt
<tt>[intern]</tt>) und bewegt die Fenster gemeinsam.</td></tr>
<tr><td><tt>[intern]</tt></td><td><tt>mainx</tt>, <tt>mainy</tt>, <tt>vx6posx</tt> …,
<tt>vwposx</tt> …, <tt>svposx</tt> …</td><td>0</td><td>Position und Höhe der Fenster, vom Programm
geschrieben.</td></tr>
</table>
<p>Wenn Sie die Datei mit „Einstellungen“ im Editor geöffnet haben, fragt das Programm vor dem
Überschreiben nach („Trotzdem ueberschreiben?“).</p>
)html";

const char16_t *const menuPart = uR"html(
<h2><a name="menu"></a>Die Menüs</h2>
<table border="1" cellspacing="0" cellpadding="3" width="100%">
<tr><th>Menü</th><th>Eintrag</th><th>Wirkung</th></tr>
<tr><td rowspan="3">Anwendung</td><td>Exit + Save Config + Save Archiv</td><td>Übernimmt die Ziehung ins
Archiv, speichert das Archiv bei Änderungen und die Konfiguration, beendet (nur bei sichtbarem
Archivfenster).</td></tr>
<tr><td>Exit + Save Config</td><td>Speichert die Konfiguration und beendet.</td></tr>
<tr><td>Exit</td><td>Beendet ohne zu speichern.</td></tr>
<tr><td rowspan="4">FileData</td><td>Scheine  editieren</td><td>Öffnet die Tippdatei im Editor.</td></tr>
<tr><td>Scheine neu einlesen</td><td>Liest die Tippdatei neu ein und baut alle Fenster neu auf.</td></tr>
<tr><td>Scheine: Musterfile erzeugen</td><td>Schreibt die Musterdatei <tt>tessaro.src</tt> (erscheint,
solange die Tippdatei fehlt).</td></tr>
<tr><td>Konfiguration in ConfigFile abspeichern</td><td>Speichert <tt>tessaro.ini</tt>.</td></tr>
<tr><td rowspan="2">Optionen</td><td>Bildschirm-Positionen beibehalten</td><td>Die Systemfenster folgen
dem Hauptfenster; die Positionen werden gespeichert.</td></tr>
<tr><td>Zahlenreihe sortieren, wenn vollständig</td><td>Zeigt die sechs Zahlen aufsteigend.</td></tr>
<tr><td rowspan="2">Hilfe</td><td>About</td><td>Version und die verwendeten Pfade.</td></tr>
<tr><td>Online Hilfe</td><td>Dieses Fenster.</td></tr>
<tr><td>Archiv</td><td>…</td><td>Siehe <a href="#archiv">Das Archiv</a>.</td></tr>
</table>
)html";

const char16_t *const checkerPart = uR"html(
<h2><a name="pruefen"></a>Prüfen auf der Kommandozeile</h2>
<p>Das Programm <tt>kugelkontor-pruefen</tt> wertet dieselben Scheine ohne Fenster aus, etwa in Skripten
oder für viele Ziehungen auf einmal:</p>
<pre>kugelkontor-pruefen [-s TIPPDATEI] [--json] Z1 Z2 Z3 Z4 Z5 Z6 [SZ]
kugelkontor-pruefen [-s TIPPDATEI] [--json] --archiv ARCHIVDATEI</pre>
<ul>
<li><tt>-s TIPPDATEI</tt>: die Tippdatei, Vorgabe <tt>tessaro.src</tt> im aktuellen Verzeichnis.</li>
<li><tt>Z1</tt> … <tt>Z6</tt>: die sechs gezogenen Zahlen (1 bis 49, verschieden), <tt>SZ</tt> die
Superzahl (0 bis 9, darf fehlen).</li>
<li><tt>--archiv ARCHIVDATEI</tt>: wertet alle Ziehungen einer Archivdatei in ihrer Reihenfolge aus.</li>
<li>Ohne <tt>--json</tt> erscheint eine Tabelle: je Schein Losnummer, Nummer, Name und die Anzahl der
Reihen in den Klassen 1 bis 9, mit 2 und mit 1 Richtigen, dann die Summe. Mit <tt>--json</tt> erscheint
je Ziehung ein JSON-Objekt in einer Zeile.</li>
</ul>
<table border="1" cellspacing="0" cellpadding="3" width="100%">
<tr><th>Rückgabewert</th><th>Bedeutung</th></tr>
<tr><td>0</td><td>Alles wurde gelesen und ausgewertet.</td></tr>
<tr><td>1</td><td>Einzelne Zeilen der Tippdatei oder des Archivs wurden abgelehnt und übersprungen
(Meldung mit Datei und Zeile); der Rest wurde ausgewertet.</td></tr>
<tr><td>2</td><td>Falsche Eingabe: eine Zahl außerhalb 1 bis 49, eine Superzahl außerhalb 0 bis 9,
eine doppelte Zahl oder eine fehlende oder unlesbare Datei.</td></tr>
</table>

<h2><a name="hlp"></a>Eine eigene Hilfedatei</h2>
<p>Liegt im Startverzeichnis eine Datei <tt>tessaro.hlp</tt>, zeigt <i>Hilfe → Online Hilfe</i> sie
anstelle dieses Textes: als HTML, wenn sie mit „&lt;“ beginnt oder „&lt;html“ enthält, sonst als
einfachen Text (UTF-8 oder Windows-1252).</p>
)html";

} // namespace

THelpWindow::THelpWindow()
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Kugelkontor - Hilfe"));
    setWindowIcon(lotto::programIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setReadOnly(true);
    m_browser->document()->setDocumentMargin(10);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 640);
}

void THelpWindow::loadHelp()
{
    const QString file = ui::Application::instance().helpFile();
    QString text;
    bool fromFile = false;
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            text = ui::decodeText(f.readAll());
            fromFile = true;
        }
    }
    const bool html = fromFile ? lotto::looksLikeHtml(text) : true;
    if (!fromFile)
        text = lotto::builtinHelpHtml();
    const QString shown = (html ? QLatin1Char('h') : QLatin1Char('t')) + text;
    m_fromFile = fromFile;
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Images and links of a help file are found next to it.
    m_browser->setSearchPaths(fromFile ? QStringList{QFileInfo(file).absolutePath()} : QStringList{});
    if (html)
        m_browser->setHtml(text);
    else
        m_browser->setPlainText(text);
}

void THelpWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

namespace lotto {

QString builtinHelpHtml()
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Kugelkontor - Hilfe</title></head>"
                                  "<body>");
    html += QString::fromUtf16(introPart);
    html += QString::fromUtf16(filePart);
    html += QString::fromUtf16(systemsIntro);
    html += systemTable();
    html += QString::fromUtf16(messagesPart);
    html += QString::fromUtf16(mainPart);
    html += prizeTable();
    html += QString::fromUtf16(mainPart2);
    html += QString::fromUtf16(windowsPart);
    html += QString::fromUtf16(archivePart);
    html += QString::fromUtf16(iniPart);
    html += QString::fromUtf16(menuPart);
    html += QString::fromUtf16(checkerPart);
    html += QStringLiteral("</body></html>");
    return html;
}

bool looksLikeHtml(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('<'))
            return true;
        break;
    }
    return text.contains(QLatin1String("<html"), Qt::CaseInsensitive);
}

THelpWindow *helpWindow()
{
    static QPointer<THelpWindow> window;
    if (!window) {
        window = new THelpWindow;
        // A top-level window of its own, not a child that stays above the main window; it
        // goes when the main window goes.
        if (Tflotto *main = widgets().flotto) {
            THelpWindow *w = window;
            QObject::connect(main, &QObject::destroyed, w, [w] { delete w; });
        }
    }
    return window;
}

void showHelp()
{
    THelpWindow *w = helpWindow();
    w->loadHelp();
    w->bringToFront();
}

} // namespace lotto
