<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>About Revenue Importer</source>
        <translation>Über Revenue Importer</translation>
    </message>
    <message>
        <source>Revenue Importer</source>
        <translation>Revenue Importer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>AboutController</name>
    <message>
        <source>vers:</source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>ConnectionSecurityText</name>
    <message>
        <source>not encrypted</source>
        <translation>nicht verschlüsselt</translation>
    </message>
    <message>
        <source>encrypted (%1, %2)</source>
        <translation>verschlüsselt (%1, %2)</translation>
    </message>
    <message>
        <source>remote</source>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>this machine</source>
        <translation>dieser Rechner</translation>
    </message>
    <message>
        <source>encryption:%1
server:%2
</source>
        <extracomment>Lines under the connection&apos;s description in About, in its &quot;name:value&quot; manner.</extracomment>
        <translation>Verschlüsselung: %1
Server: %2
</translation>
    </message>
</context>
<context>
    <name>CurrencyTableModel</name>
    <message>
        <source>%1 total</source>
        <translation>%1 gesamt</translation>
    </message>
    <message>
        <source>no rate</source>
        <translation>kein Kurs</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 aus %2</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Rate (%1)</source>
        <translation>Kurs (%1)</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Amount (%1)</source>
        <translation>Betrag (%1)</translation>
    </message>
</context>
<context>
    <name>DailyController</name>
    <message>
        <source>The daily sales could not be read: %1</source>
        <translation>Die Tagesverkäufe konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No daily sales yet. Fetch the store&apos;s daily reports with File ▸ Fetch Reports… (Daily sales), or drop its daily report files (S_D_…) on the main window and import them.</source>
        <translation>Noch keine Tagesverkäufe. Rufen Sie die täglichen Berichte des Stores mit Datei ▸ Berichte abrufen… (Tagesverkäufe) ab, oder ziehen Sie seine täglichen Berichtsdateien (S_D_…) auf das Hauptfenster und importieren Sie sie.</translation>
    </message>
    <message>
        <source>%1 to %2, the last day imported</source>
        <translation>%1 bis %2, dem zuletzt importierten Tag</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Estimates from the store&apos;s daily reports; the financial reports are what is paid.</source>
        <translation>Schätzungen aus den täglichen Berichten des Stores; ausgezahlt wird, was die Finanzberichte nennen.</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Month so far</source>
        <translation>Monat bisher</translation>
    </message>
    <message numerus="yes">
        <source>%Ln units</source>
        <translation>
            <numerusform>%Ln Stück</numerusform>
            <numerusform>%Ln Stück</numerusform>
        </translation>
    </message>
    <message>
        <source>Against %1 to %2</source>
        <translation>Verglichen mit %1 bis %2</translation>
    </message>
    <message>
        <source>Proceeds (%1)</source>
        <translation>Erlöse (%1)</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Stückzahlen</translation>
    </message>
    <message>
        <source>Proceeds by day</source>
        <translation>Erlöse pro Tag</translation>
    </message>
    <message>
        <source>Units by day</source>
        <translation>Stückzahlen pro Tag</translation>
    </message>
    <message>
        <source>%1: none</source>
        <translation>%1: keine</translation>
    </message>
    <message>
        <source>%1, %2 days, most on %3</source>
        <translation>%1, %2 Tage, am meisten am %3</translation>
    </message>
</context>
<context>
    <name>DailyKindsModel</name>
    <message>
        <source>First-time downloads</source>
        <translation>Erstdownloads</translation>
    </message>
    <message>
        <source>Re-downloads</source>
        <translation>Erneute Downloads</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>In-app purchases</source>
        <translation>In-App-Käufe</translation>
    </message>
    <message>
        <source>Subscriptions</source>
        <translation>Abonnements</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>not priced</source>
        <translation>nicht bewertet</translation>
    </message>
    <message>
        <source>not sales</source>
        <translation>keine Verkäufe</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>Verkäufe</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Stückzahl</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>DailyLinesModel</name>
    <message>
        <source>%1, sold in %2</source>
        <translation>%1, verkauft in %2</translation>
    </message>
    <message>
        <source>Proceeds</source>
        <translation>Erlöse</translation>
    </message>
    <message>
        <source>Proceeds (%1)</source>
        <translation>Erlöse (%1)</translation>
    </message>
    <message>
        <source>App or product</source>
        <translation>App oder Produkt</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Stückzahl</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>A week before</source>
        <translation>Vorwoche</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Veränderung</translation>
    </message>
    <message>
        <source>Units on the same weekday a week before</source>
        <translation>Stückzahl am selben Wochentag der Vorwoche</translation>
    </message>
    <message>
        <source>Proceeds on the same weekday a week before</source>
        <translation>Erlöse am selben Wochentag der Vorwoche</translation>
    </message>
</context>
<context>
    <name>DailyWindow</name>
    <message>
        <source>Daily Sales</source>
        <translation>Tagesverkäufe</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Zeigen:</translation>
    </message>
    <message>
        <source>The days shown, up to yesterday in Pacific time or the last day imported</source>
        <translation>Die gezeigten Tage, bis gestern (pazifische Zeit) oder bis zum zuletzt importierten Tag</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Last 90 days</source>
        <translation>Letzte 90 Tage</translation>
    </message>
    <message>
        <source>Last 365 days</source>
        <translation>Letzte 365 Tage</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Erster Tag</translation>
    </message>
    <message>
        <source>The range&apos;s first day</source>
        <translation>Der erste Tag des Zeitraums</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Letzter Tag</translation>
    </message>
    <message>
        <source>The range&apos;s last day</source>
        <translation>Der letzte Tag des Zeitraums</translation>
    </message>
    <message>
        <source>&amp;Kinds</source>
        <translation>&amp;Arten</translation>
    </message>
    <message>
        <source>Units by kind</source>
        <translation>Stückzahlen nach Art</translation>
    </message>
    <message>
        <source>&amp;Apps</source>
        <translation>A&amp;pps</translation>
    </message>
    <message>
        <source>Units and proceeds by app</source>
        <translation>Stückzahlen und Erlöse nach App</translation>
    </message>
    <message>
        <source>&amp;Countries</source>
        <translation>&amp;Länder</translation>
    </message>
    <message>
        <source>Units and proceeds by country</source>
        <translation>Stückzahlen und Erlöse nach Land</translation>
    </message>
    <message>
        <source>&amp;Days</source>
        <translation>&amp;Tage</translation>
    </message>
    <message>
        <source>Units and proceeds by day</source>
        <translation>Stückzahlen und Erlöse pro Tag</translation>
    </message>
    <message>
        <source>Cha&amp;rt</source>
        <translation>&amp;Diagramm</translation>
    </message>
    <message>
        <source>Dra&amp;w:</source>
        <translation>&amp;Messgröße:</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Stückzahlen</translation>
    </message>
    <message>
        <source>Proceeds</source>
        <translation>Erlöse</translation>
    </message>
    <message>
        <source>Sales by day chart</source>
        <translation>Diagramm der Verkäufe pro Tag</translation>
    </message>
</context>
<context>
    <name>EstimatesModel</name>
    <message>
        <source>%1 total</source>
        <translation>%1 gesamt</translation>
    </message>
    <message>
        <source>Fiscal month %1 to %2</source>
        <translation>Geschäftsmonat %1 bis %2</translation>
    </message>
    <message>
        <source>Daily reports for %1 of its %2 days</source>
        <translation>Tagesberichte für %1 seiner %2 Tage</translation>
    </message>
    <message>
        <source>The daily Sales and Trends estimates of the fiscal month, summed, in the currency</source>
        <translation>Die Tagesschätzungen aus Sales and Trends für den Geschäftsmonat, summiert, in der Währung</translation>
    </message>
    <message>
        <source>What the month&apos;s financial reports say, in the currency</source>
        <translation>Der Betrag laut den Finanzberichten des Monats, in der Währung</translation>
    </message>
    <message>
        <source>Paid less estimated, in %1</source>
        <translation>Auszahlung minus Schätzung, in %1</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Estimated</source>
        <translation>Geschätzt</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Ausgezahlt</translation>
    </message>
    <message>
        <source>Estimated (%1)</source>
        <translation>Geschätzt (%1)</translation>
    </message>
    <message>
        <source>Paid (%1)</source>
        <translation>Ausgezahlt (%1)</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
</context>
<context>
    <name>ExchangeController</name>
    <message>
        <source>The rates typed</source>
        <translation>Die eingegebenen Kurse</translation>
    </message>
    <message>
        <source>Rates not saved</source>
        <translation>Kurse nicht gespeichert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>no rate</source>
        <translation>kein Kurs</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Rate (USD)</source>
        <translation>Kurs (USD)</translation>
    </message>
    <message>
        <source>Quote URL</source>
        <translation>Kurs-URL</translation>
    </message>
    <message>
        <source>Fetching %1…</source>
        <translation>%1 wird abgerufen…</translation>
    </message>
    <message>
        <source>No quote for %1: the service&apos;s answer holds no rate</source>
        <translation>Kein Kurs für %1: Die Antwort des Dienstes enthält keinen Kurs</translation>
    </message>
    <message>
        <source>Exchange Rates by Month (%1)</source>
        <translation>Wechselkurse nach Monat (%1)</translation>
    </message>
    <message>
        <source>%1 per unit of each currency, for each month that holds revenue. Double-click a rate to type one, then press Save: it is stored as typed by hand. A rate from the ECB never replaces a payment rate or one typed by hand.</source>
        <translation>%1 je Einheit jeder Währung, für jeden Monat mit Umsatz. Doppelklicken Sie auf einen Kurs, um ihn einzugeben, und klicken Sie dann auf „Speichern“: Er wird als von Hand eingegeben gespeichert. Ein Kurs der EZB ersetzt nie einen Zahlungskurs oder einen von Hand eingegebenen Kurs.</translation>
    </message>
    <message>
        <source>Rates not stored</source>
        <translation>Kurse nicht gespeichert</translation>
    </message>
    <message>
        <source>%1 could not be stored: the server refused them.</source>
        <translation>%1 konnten nicht gespeichert werden: Der Server hat sie abgelehnt.</translation>
    </message>
    <message>
        <source>Payment rates not imported</source>
        <translation>Zahlungskurse nicht importiert</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 was not imported, nothing of it was stored: %2</source>
        <translation>%1 wurde nicht importiert, nichts daraus wurde gespeichert: %2</translation>
    </message>
    <message>
        <source>The payment rates of %1</source>
        <translation>Die Zahlungskurse aus %1</translation>
    </message>
    <message>
        <source>Fetching the ECB&apos;s rates from %1…</source>
        <translation>Kurse der EZB werden von %1 abgerufen…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Fetch ECB Rates</source>
        <translation>EZB-Kurse abrufen</translation>
    </message>
    <message>
        <source>No ECB rates</source>
        <translation>Keine EZB-Kurse</translation>
    </message>
    <message>
        <source>The rates could not be fetched from %1: %2</source>
        <translation>Die Kurse konnten nicht von %1 abgerufen werden: %2</translation>
    </message>
    <message>
        <source>What %1 sent was not taken, nothing of it was stored: %2</source>
        <translation>Was %1 gesendet hat, wurde nicht übernommen, nichts davon wurde gespeichert: %2</translation>
    </message>
    <message>
        <source>The ECB&apos;s rates</source>
        <translation>Die Kurse der EZB</translation>
    </message>
    <message>
        <source>Exchange rates</source>
        <translation>Wechselkurse</translation>
    </message>
    <message>
        <source>Each currency&apos;s rate in US dollars per unit, in your locale&apos;s numbers, and its quote URL</source>
        <translation>Der Kurs jeder Währung in US-Dollar je Einheit, im Zahlenformat Ihres Gebietsschemas, und ihre Kurs-URL</translation>
    </message>
    <message>
        <source>No rate for %1: their revenue stays unpriced until one is saved.</source>
        <translation>Kein Kurs für %1: Der Umsatz darin bleibt unbewertet, bis ein Kurs gespeichert wird.</translation>
    </message>
    <message>
        <source>No rate for %1, but the server did not take the stored one out: it still prices their revenue.</source>
        <translation>Kein Kurs für %1, doch der Server hat den gespeicherten nicht entfernt: Er bewertet den Umsatz darin weiterhin.</translation>
    </message>
    <message>
        <source>%1 not taken: %2</source>
        <translation>%1 nicht übernommen: %2</translation>
    </message>
    <message>
        <source>%1 for %2 not taken: %3</source>
        <translation>%1 für %2 nicht übernommen: %3</translation>
    </message>
    <message>
        <source>Exchange rates by month</source>
        <translation>Wechselkurse nach Monat</translation>
    </message>
    <message>
        <source>A row per month, a column per currency: %1 per unit, in your locale&apos;s numbers</source>
        <translation>Eine Zeile je Monat, eine Spalte je Währung: %1 je Einheit, im Zahlenformat Ihres Gebietsschemas</translation>
    </message>
    <message>
        <source>Stores the ECB&apos;s newest reference rates in US dollars for every currency it publishes</source>
        <translation>Speichert die neuesten Referenzkurse der EZB in US-Dollar für jede von ihr veröffentlichte Währung</translation>
    </message>
    <message>
        <source>The rates of %1 could not be stored: the server refused them.</source>
        <translation>Die Kurse von %1 konnten nicht gespeichert werden: Der Server hat sie abgelehnt.</translation>
    </message>
    <message>
        <source>The quote service at %1 does not answer. Use Fetch ECB Rates… or type the rate.</source>
        <translation>Der Kursdienst unter %1 antwortet nicht. Verwenden Sie „EZB-Kurse abrufen…“ oder geben Sie den Kurs ein.</translation>
    </message>
    <message>
        <source>Stores the month means of the ECB&apos;s reference rates in %1</source>
        <translation>Speichert die Monatsmittel der EZB-Referenzkurse in %1</translation>
    </message>
    <message>
        <source>The ECB&apos;s rates could not be stored: the server refused them.</source>
        <translation>Die Kurse der EZB konnten nicht gespeichert werden: Der Server hat sie abgelehnt.</translation>
    </message>
    <message numerus="yes">
        <source>ECB reference rates of %1 stored for %n currencies.</source>
        <translation>
            <numerusform>EZB-Referenzkurse vom %1 für %n Währung gespeichert.</numerusform>
            <numerusform>EZB-Referenzkurse vom %1 für %n Währungen gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left as before: the currency table&apos;s six decimals cannot hold the rate.</source>
        <translation>%1 unverändert: Die sechs Nachkommastellen der Währungstabelle können den Kurs nicht fassen.</translation>
    </message>
    <message>
        <source>Save the rates you typed?</source>
        <translation>Die eingegebenen Kurse speichern?</translation>
    </message>
    <message>
        <source>The panel holds rates that are not saved. Discard shows the stored rates again.</source>
        <translation>Die Tabelle enthält Kurse, die nicht gespeichert sind. „Verwerfen“ zeigt wieder die gespeicherten Kurse.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>1 rate</source>
        <translation>1 Kurs</translation>
    </message>
    <message>
        <source>%1 rates</source>
        <translation>%1 Kurse</translation>
    </message>
    <message>
        <source>%1 … %2</source>
        <translation>%1 … %2</translation>
    </message>
    <message>
        <source>1 currency</source>
        <translation>1 Währung</translation>
    </message>
    <message>
        <source>%1 currencies</source>
        <translation>%1 Währungen</translation>
    </message>
    <message>
        <source>%1: %2 for %3, %4 stored.</source>
        <extracomment>%1 the file, %2 &quot;900 rates&quot;, %3 the months (&quot;Jan 2023 … Dec 2024&quot;), %4 &quot;7 currencies&quot;.</extracomment>
        <translation>%1: %2 für %3, %4 gespeichert.</translation>
    </message>
</context>
<context>
    <name>ExchangeRates</name>
    <message>
        <source>Exchange Rates</source>
        <translation>Wechselkurse</translation>
    </message>
    <message>
        <source>Double-click a currency to fetch its current quote, or a rate to type one. Save is enabled once a rate has been edited: to store a fetched quote, double-click its rate, press Return, then Save.</source>
        <translation>Doppelklicken Sie auf eine Währung, um ihren aktuellen Kurs abzurufen, oder auf einen Kurs, um ihn einzugeben. „Speichern“ ist aktiv, sobald ein Kurs bearbeitet wurde: Um einen abgerufenen Kurs zu speichern, doppelklicken Sie auf den Kurs, drücken Sie die Eingabetaste und dann „Speichern“.</translation>
    </message>
    <message>
        <source>Rates changed: press Save to store them in the database.</source>
        <translation>Kurse geändert: Klicken Sie auf „Speichern“, um sie in der Datenbank zu speichern.</translation>
    </message>
    <message>
        <source>Fetch ECB Rates…</source>
        <translation>EZB-Kurse abrufen…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>FetchReportsController</name>
    <message>
        <source>Fetch Reports</source>
        <translation>Berichte abrufen</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird angehalten…</translation>
    </message>
    <message>
        <source>The first month comes after the last.</source>
        <translation>Der erste Monat liegt nach dem letzten.</translation>
    </message>
    <message>
        <source>Nothing fetched: %1. See Settings ▸ Store.</source>
        <translation>Nichts abgerufen: %1. Siehe Einstellungen ▸ Store.</translation>
    </message>
    <message>
        <source>%1: waiting</source>
        <translation>%1: wartet</translation>
    </message>
    <message>
        <source>Fetching from %1…</source>
        <translation>Abruf von %1…</translation>
    </message>
    <message>
        <source>%1: fetched, the same as %2</source>
        <translation>%1: abgerufen, gleich wie %2</translation>
    </message>
    <message>
        <source>%1: fetched %2</source>
        <translation>%1: %2 abgerufen</translation>
    </message>
    <message>
        <source>%1: stopped</source>
        <translation>%1: angehalten</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) could not be fetched.</source>
        <translation>
            <numerusform>%n Monat konnte nicht abgerufen werden.</numerusform>
            <numerusform>%n Monate konnten nicht abgerufen werden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) saved in %1; they are imported when this window closes.</source>
        <translation>
            <numerusform>%n Bericht in %1 gespeichert; er wird beim Schließen dieses Fensters importiert.</numerusform>
            <numerusform>%n Berichte in %1 gespeichert; sie werden beim Schließen dieses Fensters importiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to import.</source>
        <translation>Nichts zu importieren.</translation>
    </message>
    <message>
        <source>F&amp;rom:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>One line per month of the range: waiting, fetched, or why not</source>
        <translation>Eine Zeile je Monat des Zeitraums: wartet, abgerufen oder warum nicht</translation>
    </message>
    <message>
        <source>&amp;Fetch</source>
        <translation>&amp;Abrufen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>A&amp;nhalten</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>A month in the fetch&apos;s log, as QDate&apos;s format writes it (&quot;MMMM yyyy&quot;: January 2024).</extracomment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>no report for %1 (yet)</source>
        <translation>noch kein Bericht für %1</translation>
    </message>
    <message>
        <source>%1: the store refused the key: check the issuer ID, the key ID, the key, and this machine&apos;s clock</source>
        <translation>%1: Der Store hat den Schlüssel abgelehnt: Aussteller-ID, Schlüssel-ID, Schlüssel und die Uhr dieses Rechners prüfen</translation>
    </message>
    <message>
        <source>&amp;Monthly financial reports</source>
        <translation>&amp;Monatliche Finanzberichte</translation>
    </message>
    <message>
        <source>&amp;Daily sales</source>
        <translation>&amp;Tägliche Verkäufe</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <extracomment>A day in Fetch Reports&apos; range, as QDate&apos;s format writes it (&quot;d MMM yyyy&quot;: 15 Jan 2024).
----------
A day in the fetch&apos;s log, as QDate&apos;s format writes it (&quot;d MMM yyyy&quot;: 15 Jan 2024).</extracomment>
        <translation>d. MMM yyyy</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Only days not &amp;imported yet</source>
        <translation>Nur noch nicht &amp;importierte Tage</translation>
    </message>
    <message>
        <source>Every day the store still keeps (365) whose sales were not imported</source>
        <translation>Jeder Tag, den der Store noch bereithält (365), dessen Verkäufe nicht importiert sind</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>One line per day of the range: waiting, fetched, or why not</source>
        <translation>Eine Zeile je Tag des Zeitraums: wartet, abgerufen oder warum nicht</translation>
    </message>
    <message>
        <source>The first day comes after the last.</source>
        <translation>Der erste Tag liegt nach dem letzten.</translation>
    </message>
    <message>
        <source>Nothing fetched: which days were imported could not be read: %1</source>
        <translation>Nichts abgerufen: Welche Tage importiert sind, konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Every day of the range is imported.</source>
        <translation>Jeder Tag des Zeitraums ist importiert.</translation>
    </message>
    <message>
        <source>no daily report for %1 (yet)</source>
        <translation>noch kein Tagesbericht für %1</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) could not be fetched.</source>
        <translation>
            <numerusform>%n Tag konnte nicht abgerufen werden.</numerusform>
            <numerusform>%n Tage konnten nicht abgerufen werden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportListModel</name>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Gelesen</translation>
    </message>
    <message>
        <source>Cut short</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Nicht gelesen</translation>
    </message>
    <message>
        <source>Already imported</source>
        <translation>Bereits importiert</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>√ read, ✗ cut short, ∄ not read, = already imported</source>
        <translation>√ gelesen, ✗ abgebrochen, ∄ nicht gelesen, = bereits importiert</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>ImportListText</name>
    <message>
        <source>no file was named</source>
        <translation>keine Datei angegeben</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>not a gzip archive</source>
        <translation>kein gzip-Archiv</translation>
    </message>
    <message>
        <source>not a financial report (subscription layout)</source>
        <translation>kein Finanzbericht (Aufbau eines Abonnementberichts)</translation>
    </message>
    <message>
        <source>a finance detail report without its header line (Transaction Date, Apple Identifier, SKU, Quantity, Partner Share, Partner Share Currency)</source>
        <translation>ein Finanzdetailbericht ohne seine Kopfzeile (Transaction Date, Apple Identifier, SKU, Quantity, Partner Share, Partner Share Currency)</translation>
    </message>
    <message>
        <source>1 row stored before the connection was lost</source>
        <translation>1 Zeile gespeichert, bevor die Verbindung abbrach</translation>
    </message>
    <message>
        <source>%1 rows stored before the connection was lost</source>
        <translation>%1 Zeilen gespeichert, bevor die Verbindung abbrach</translation>
    </message>
    <message>
        <source>; 1 more may be stored</source>
        <translation>; 1 weitere vielleicht auch</translation>
    </message>
    <message>
        <source>1 row stored before the import was stopped</source>
        <translation>1 Zeile gespeichert, bevor der Import angehalten wurde</translation>
    </message>
    <message>
        <source>%1 rows stored before the import was stopped</source>
        <translation>%1 Zeilen gespeichert, bevor der Import angehalten wurde</translation>
    </message>
    <message>
        <source>1 row stored before the file broke off: %1</source>
        <translation>1 Zeile gespeichert, bevor die Datei abbrach: %1</translation>
    </message>
    <message>
        <source>%1 rows stored before the file broke off: %2</source>
        <translation>%1 Zeilen gespeichert, bevor die Datei abbrach: %2</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>%1 of 1 row; %2 rejected by the server</source>
        <translation>%1 von 1 Zeile; %2 vom Server abgelehnt</translation>
    </message>
    <message>
        <source>%1 of %2 rows; %3 rejected by the server</source>
        <translation>%1 von %2 Zeilen; %3 vom Server abgelehnt</translation>
    </message>
    <message>
        <source>not imported</source>
        <translation>nicht importiert</translation>
    </message>
    <message>
        <source>already imported</source>
        <translation>bereits importiert</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>0 rows; being imported by another run</source>
        <translation>0 Zeilen; wird gerade von einem anderen Lauf importiert</translation>
    </message>
    <message>
        <source>0 rows; already imported on %1</source>
        <translation>0 Zeilen; bereits am %1 importiert</translation>
    </message>
    <message>
        <source>a Sales and Trends report without the columns its rows need (SKU, Units, Developer Proceeds, Begin Date, End Date)</source>
        <translation>ein Bericht von Sales and Trends ohne die Spalten, die seine Zeilen brauchen (SKU, Units, Developer Proceeds, Begin Date, End Date)</translation>
    </message>
    <message>
        <source>%1 (sales)</source>
        <translation>%1 (Verkäufe)</translation>
    </message>
    <message>
        <source>%1 (sales: estimates)</source>
        <translation>%1 (Verkäufe: Schätzungen)</translation>
    </message>
</context>
<context>
    <name>ImporterController</name>
    <message>
        <source>%1: not a financial report (subscription layout)</source>
        <translation>%1: kein Finanzbericht (Abonnement-Format)</translation>
    </message>
    <message>
        <source>%1: not a report file (not .txt or .txt.gz)</source>
        <translation>%1: keine Berichtsdatei (nicht .txt oder .txt.gz)</translation>
    </message>
    <message>
        <source>Connection to %1 lost: %2 (the next Calculate connects again)</source>
        <translation>Verbindung zu %1 verloren: %2 (das nächste Berechnen verbindet erneut)</translation>
    </message>
    <message>
        <source>Connected to %1 as %2 · %3</source>
        <translation>Verbunden mit %1 als %2 · %3</translation>
    </message>
    <message>
        <source>Not connected: %1</source>
        <translation>Nicht verbunden: %1</translation>
    </message>
    <message>
        <source>start-up did not reach the server</source>
        <translation>der Start hat den Server nicht erreicht</translation>
    </message>
    <message>
        <source>No application opens the SQL log: it is %1</source>
        <translation>Keine Anwendung öffnet das SQL-Protokoll: Es liegt unter %1</translation>
    </message>
    <message>
        <source>no connection was tried</source>
        <translation>es wurde keine Verbindung versucht</translation>
    </message>
    <message>
        <source>Start-up stopped: the SQL log %1 could not be opened.</source>
        <translation>Start abgebrochen: Das SQL-Protokoll %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Start-up stopped: the Documents folder&apos;s path is too long for the SQL log.</source>
        <translation>Start abgebrochen: Der Pfad des Dokumente-Ordners ist für das SQL-Protokoll zu lang.</translation>
    </message>
    <message>
        <source>Start-up stopped: the currency table could not be filled.</source>
        <translation>Start abgebrochen: Die Währungstabelle konnte nicht gefüllt werden.</translation>
    </message>
    <message>
        <source>Import Payment Rates</source>
        <translation>Zahlungskurse importieren</translation>
    </message>
    <message>
        <source>Payment rates (*.csv *.txt);;All files (*)</source>
        <translation>Zahlungskurse (*.csv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add Reports</source>
        <translation>Berichte hinzufügen</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>The database could not be reached, so nothing was imported.

%1</source>
        <translation>Die Datenbank war nicht erreichbar, daher wurde nichts importiert.

%1</translation>
    </message>
    <message>
        <source>Fetch Reports</source>
        <translation>Berichte abrufen</translation>
    </message>
    <message>
        <source>The reports were saved but not imported: there is no database to import them into.

%1</source>
        <translation>Die Berichte wurden gespeichert, aber nicht importiert: Es gibt keine Datenbank, in die sie importiert werden könnten.

%1</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stopping after the row in flight…</source>
        <translation>Wird nach der laufenden Zeile angehalten…</translation>
    </message>
    <message>
        <source>Pricing the revenue rows
%1 of %2 files done</source>
        <translation>Umsatzzeilen werden bewertet
%1 von %2 Dateien fertig</translation>
    </message>
    <message>
        <source>Import problems</source>
        <translation>Probleme beim Import</translation>
    </message>
    <message>
        <source>&amp;Fetch Reports…</source>
        <translation>Berichte &amp;abrufen…</translation>
    </message>
    <message>
        <source>&amp;Clear Menu</source>
        <translation>Menü &amp;leeren</translation>
    </message>
    <message>
        <source>First Run</source>
        <translation>Erster Start</translation>
    </message>
    <message>
        <source>Please verify setting</source>
        <translation>Bitte Einstellungen prüfen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning:DB not open: Proceed anyway?</source>
        <translation>Warnung: DB nicht geöffnet: Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Warnung:</translation>
    </message>
    <message>
        <source>cannot fill Currency Table: go on?</source>
        <translation>Währungstabelle kann nicht gefüllt werden: fortfahren?</translation>
    </message>
    <message>
        <source>The currency table held no rates: the default rates were stored.</source>
        <translation>Die Währungstabelle enthielt keine Kurse: Die Standardkurse wurden gespeichert.</translation>
    </message>
    <message>
        <source>Drop %1 revenue rows and %2 exchange rates and start empty?</source>
        <translation>%1 Umsatzzeilen und %2 Wechselkurse löschen und leer beginnen?</translation>
    </message>
    <message>
        <source>Keep amounts exact to the cent: convert %1 revenue rows (about %2 s)?</source>
        <translation>Beträge centgenau halten: %1 Umsatzzeilen umwandeln (etwa %2 s)?</translation>
    </message>
    <message>
        <source>The amounts and exchange rates of this database are kept in single precision (0.70 as 0.69999998). Converting rounds each to the decimals it was written with, so nothing is lost. Until then the totals round them before pricing.</source>
        <translation>Die Beträge und Wechselkurse dieser Datenbank sind in einfacher Genauigkeit gespeichert (0,70 als 0,69999998). Beim Umwandeln wird jeder Wert auf die Nachkommastellen gerundet, mit denen er geschrieben wurde; es geht nichts verloren. Bis dahin runden die Summen sie vor der Bewertung.</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>The amounts could not be converted</source>
        <translation>Die Beträge konnten nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>Amounts and rates are kept exact to the cent now.</source>
        <translation>Beträge und Kurse werden jetzt centgenau gespeichert.</translation>
    </message>
    <message>
        <source>Drop %1 revenue rows and start empty?</source>
        <translation>%1 Umsatzzeilen löschen und leer beginnen?</translation>
    </message>
    <message>
        <source>Drop %1 exchange rates and start empty?</source>
        <translation>%1 Wechselkurse löschen und leer beginnen?</translation>
    </message>
    <message>
        <source>The settings ask for the tables to be created afresh at this start. Keep leaves them as they are. Either way the switches are then turned off in the settings.</source>
        <translation>Laut Einstellungen sollen die Tabellen bei diesem Start neu angelegt werden. „Behalten“ lässt sie unverändert. In beiden Fällen werden die Schalter danach in den Einstellungen ausgeschaltet.</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>The database could not be reached.

%1</source>
        <translation>Die Datenbank war nicht erreichbar.

%1</translation>
    </message>
    <message>
        <source>Drop report files here</source>
        <translation>Berichtsdateien hier ablegen</translation>
    </message>
    <message>
        <source>Reports (*.txt *.TXT *.txt.gz *.TXT.GZ);;All files (*)</source>
        <translation>Berichte (*.txt *.TXT *.txt.gz *.TXT.GZ);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Import the listed reports again?</source>
        <translation>Die aufgelisteten Berichte erneut importieren?</translation>
    </message>
    <message numerus="yes">
        <source>%n of the listed reports were imported in this session (marked √). Importing them again stores their revenue a second time. Only Recalculate prices the stored rows and shows the totals without importing.</source>
        <translation>
            <numerusform>%n der aufgelisteten Berichte wurde in dieser Sitzung importiert (markiert mit √). Ein erneuter Import speichert seinen Umsatz ein zweites Mal. „Nur neu berechnen“ bewertet die gespeicherten Zeilen und zeigt die Summen, ohne zu importieren.</numerusform>
            <numerusform>%n der aufgelisteten Berichte wurden in dieser Sitzung importiert (markiert mit √). Ein erneuter Import speichert ihren Umsatz ein zweites Mal. „Nur neu berechnen“ bewertet die gespeicherten Zeilen und zeigt die Summen, ohne zu importieren.</numerusform>
        </translation>
    </message>
    <message>
        <source>Import Again</source>
        <translation>Erneut importieren</translation>
    </message>
    <message>
        <source>Only Recalculate</source>
        <translation>Nur neu berechnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Pricing the revenue rows</source>
        <translation>Umsatzzeilen werden bewertet</translation>
    </message>
    <message>
        <source>Set Up…</source>
        <translation>Einrichten…</translation>
    </message>
    <message>
        <source>Choose where the revenue is kept, then connect</source>
        <translation>Festlegen, wo die Umsätze gespeichert werden, dann verbinden</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Set the server, then connect</source>
        <translation>Server festlegen, dann verbinden</translation>
    </message>
    <message>
        <source>Connection to the private database lost: %1 (the next Calculate connects again)</source>
        <translation>Verbindung zur privaten Datenbank verloren: %1 (das nächste Berechnen verbindet erneut)</translation>
    </message>
    <message>
        <source>Connected to the private database · %1</source>
        <translation>Verbunden mit der privaten Datenbank · %1</translation>
    </message>
    <message>
        <source>Pricing by month takes effect at the next start.</source>
        <translation>Die Bewertung nach Monaten gilt ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>The private database on this computer could not be opened.</source>
        <translation>Die private Datenbank auf diesem Computer konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Set a server in Settings, or try again.</source>
        <translation>Legen Sie in den Einstellungen einen Server fest oder versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No MySQL or MariaDB server answers at %1.</source>
        <translation>Unter %1 antwortet kein MySQL- oder MariaDB-Server.</translation>
    </message>
    <message>
        <source>Use a private database, or set a server in Settings.</source>
        <translation>Verwenden Sie eine private Datenbank oder legen Sie in den Einstellungen einen Server fest.</translation>
    </message>
    <message>
        <source>No computer is known by the name %1.</source>
        <translation>Ein Computer namens %1 ist nicht bekannt.</translation>
    </message>
    <message>
        <source>Check the server&apos;s name in Settings, or use a private database.</source>
        <translation>Prüfen Sie den Servernamen in den Einstellungen oder verwenden Sie eine private Datenbank.</translation>
    </message>
    <message>
        <source>The server at %1 refused the user %2: the user name or password is wrong.</source>
        <translation>Der Server %1 hat den Benutzer %2 abgewiesen: Benutzername oder Passwort ist falsch.</translation>
    </message>
    <message>
        <source>Set them in Settings, or use a private database.</source>
        <translation>Korrigieren Sie sie in den Einstellungen oder verwenden Sie eine private Datenbank.</translation>
    </message>
    <message>
        <source>The certificate of the server at %1 was not accepted.</source>
        <translation>Das Zertifikat des Servers %1 wurde nicht akzeptiert.</translation>
    </message>
    <message>
        <source>Check the certificate authority in Settings, or use a private database.</source>
        <translation>Prüfen Sie die Zertifizierungsstelle in den Einstellungen oder verwenden Sie eine private Datenbank.</translation>
    </message>
    <message>
        <source>The server at %1 offers no encryption, which the settings ask for.</source>
        <translation>Der Server %1 bietet keine Verschlüsselung an, die Einstellungen verlangen sie aber.</translation>
    </message>
    <message>
        <source>Set a server that does in Settings, or use a private database.</source>
        <translation>Legen Sie in den Einstellungen einen Server mit Verschlüsselung fest oder verwenden Sie eine private Datenbank.</translation>
    </message>
    <message>
        <source>The server at %1 could not be reached.</source>
        <translation>Der Server %1 war nicht erreichbar.</translation>
    </message>
    <message>
        <source>Check it in Settings, or use a private database.</source>
        <translation>Prüfen Sie ihn in den Einstellungen oder verwenden Sie eine private Datenbank.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>What failed, then what the user can do: two sentences.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Reading %1 (%2 of %3 files done)</source>
        <translation>%1 wird gelesen (%2 von %3 Dateien fertig)</translation>
    </message>
    <message>
        <source>Stored: %1 rows</source>
        <translation>Gespeichert: %1 Zeilen</translation>
    </message>
    <message>
        <source>%1 rows a second</source>
        <translation>%1 Zeilen pro Sekunde</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>Noch etwa %1 s</translation>
    </message>
    <message>
        <source>About %1 min left</source>
        <translation>Noch etwa %1 min</translation>
    </message>
    <message>
        <source>About %1 h %2 min left</source>
        <translation>Noch etwa %1 h %2 min</translation>
    </message>
</context>
<context>
    <name>LeftOutText</name>
    <message>
        <source>no currency</source>
        <translation>keine Währung</translation>
    </message>
    <message>
        <source>1 row in %1</source>
        <translation>1 Zeile in %1</translation>
    </message>
    <message>
        <source>%1 rows in %2</source>
        <translation>%1 Zeilen in %2</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>Not in the totals: %1 (no exchange rate)</source>
        <translation>Nicht in den Summen: %1 (kein Wechselkurs)</translation>
    </message>
    <message>
        <source>(no currency)</source>
        <translation>(keine Währung)</translation>
    </message>
    <message>
        <source>1 row without an exchange rate is not included: %1.</source>
        <translation>1 Zeile ohne Wechselkurs ist nicht enthalten: %1.</translation>
    </message>
    <message>
        <source>%1 rows without an exchange rate are not included: %2.</source>
        <translation>%1 Zeilen ohne Wechselkurs sind nicht enthalten: %2.</translation>
    </message>
    <message>
        <source>1 row without a start date is not included.</source>
        <translation>1 Zeile ohne Anfangsdatum ist nicht enthalten.</translation>
    </message>
    <message>
        <source>%1 rows without a start date are not included.</source>
        <translation>%1 Zeilen ohne Anfangsdatum sind nicht enthalten.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Revenue Importer</source>
        <translation>Revenue Importer</translation>
    </message>
    <message>
        <source>Drop report files or folders here</source>
        <translation>Berichtsdateien oder Ordner hier ablegen</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>Ctrl+Return</source>
        <translation>Ctrl+Return</translation>
    </message>
    <message>
        <source>Ctrl+,</source>
        <translation>Ctrl+,</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>&amp;Add Reports…</source>
        <translation>Berichte &amp;hinzufügen…</translation>
    </message>
    <message>
        <source>Add Fol&amp;der…</source>
        <translation>&amp;Ordner hinzufügen…</translation>
    </message>
    <message>
        <source>C&amp;lear List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Berechnen</translation>
    </message>
    <message>
        <source>&amp;Import Payment Rates…</source>
        <translation>Zahlungs&amp;kurse importieren…</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Beende&amp;n</translation>
    </message>
    <message>
        <source>&amp;Exchange Rates</source>
        <translation>&amp;Wechselkurse</translation>
    </message>
    <message>
        <source>&amp;Export Results…</source>
        <translation>Ergebnisse e&amp;xportieren…</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Ergebnisse</translation>
    </message>
    <message>
        <source>Re&amp;venue</source>
        <translation>&amp;Umsatz</translation>
    </message>
    <message>
        <source>&amp;About Revenue Importer</source>
        <translation>&amp;Über Revenue Importer</translation>
    </message>
    <message>
        <source>Import list</source>
        <translation>Importliste</translation>
    </message>
    <message>
        <source>The report files the next Calculate imports. Drop report files or folders here, or add them with File, Add Reports or Add Folder.</source>
        <translation>Die Berichtsdateien, die das nächste Berechnen importiert. Legen Sie Berichtsdateien oder Ordner hier ab oder fügen Sie sie über Datei, Berichte hinzufügen oder Ordner hinzufügen hinzu.</translation>
    </message>
    <message>
        <source>&amp;Open Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Take the selected files off the import list</source>
        <translation>Die ausgewählten Dateien von der Importliste nehmen</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Recalculate</source>
        <translation>Neu be&amp;rechnen</translation>
    </message>
    <message>
        <source>Price the stored revenue rows and show the totals, without importing</source>
        <translation>Die gespeicherten Umsatzzeilen bewerten und die Summen zeigen, ohne zu importieren</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Connect to the database server of the settings</source>
        <translation>Mit dem Datenbankserver aus den Einstellungen verbinden</translation>
    </message>
    <message>
        <source>Add Reports…</source>
        <translation>Berichte hinzufügen…</translation>
    </message>
    <message>
        <source>Choose report files to list for import</source>
        <translation>Berichtsdateien für den Import auswählen</translation>
    </message>
    <message>
        <source>Add Reports</source>
        <translation>Berichte hinzufügen</translation>
    </message>
    <message>
        <source>Fetch Reports…</source>
        <translation>Berichte abrufen…</translation>
    </message>
    <message>
        <source>Fetch financial reports from the store and import them</source>
        <translation>Finanzberichte aus dem Store abrufen und importieren</translation>
    </message>
    <message>
        <source>Fetch Reports</source>
        <translation>Berichte abrufen</translation>
    </message>
    <message>
        <source>&amp;Move to a Server…</source>
        <translation>Auf einen Server &amp;umziehen…</translation>
    </message>
    <message>
        <source>Copy the revenue database to a MySQL or MariaDB server and use that server from now on</source>
        <translation>Die Umsatzdatenbank auf einen MySQL- oder MariaDB-Server kopieren und von nun an diesen Server verwenden</translation>
    </message>
    <message>
        <source>Set &amp;Up…</source>
        <translation>&amp;Einrichten…</translation>
    </message>
    <message>
        <source>Choose where the revenue is kept and how reports are imported</source>
        <translation>Festlegen, wo die Umsätze gespeichert und wie Berichte importiert werden</translation>
    </message>
    <message>
        <source>&amp;Daily</source>
        <translation>&amp;Tagesverkäufe</translation>
    </message>
    <message>
        <source>Units and estimated proceeds by day from the store&apos;s daily reports</source>
        <translation>Stückzahlen und geschätzte Erlöse pro Tag aus den täglichen Berichten des Stores</translation>
    </message>
    <message>
        <source>Ctrl+Shift+D</source>
        <translation>Ctrl+Shift+D</translation>
    </message>
</context>
<context>
    <name>MonthlyRatesModel</name>
    <message>
        <source>ECB reference rates, the month&apos;s mean</source>
        <translation>EZB-Referenzkurse, Monatsdurchschnitt</translation>
    </message>
    <message>
        <source>Payment rate</source>
        <translation>Zahlungskurs</translation>
    </message>
    <message>
        <source>Typed by hand</source>
        <translation>Von Hand eingegeben</translation>
    </message>
    <message>
        <source>the currency table</source>
        <translation>die Währungstabelle</translation>
    </message>
    <message>
        <source>Typed by hand, not saved yet</source>
        <translation>Von Hand eingegeben, noch nicht gespeichert</translation>
    </message>
    <message>
        <source>no rate for this month</source>
        <translation>kein Kurs für diesen Monat</translation>
    </message>
    <message>
        <source>no rate for this month: priced at %1 (%2, %3)</source>
        <translation>kein Kurs für diesen Monat: bewertet mit %1 (%2, %3)</translation>
    </message>
    <message>
        <source>%1 per unit of %2</source>
        <translation>%1 je %2</translation>
    </message>
    <message>
        <source>the base currency</source>
        <translation>die Basiswährung</translation>
    </message>
</context>
<context>
    <name>MonthlyTableModel</name>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
</context>
<context>
    <name>MoveController</name>
    <message>
        <source>Move</source>
        <translation>Umziehen</translation>
    </message>
    <message>
        <source>The settings can only hold ASCII characters.</source>
        <translation>Die Einstellungen können nur ASCII-Zeichen aufnehmen.</translation>
    </message>
    <message>
        <source>Name the MySQL or MariaDB server to move the data to.</source>
        <translation>Geben Sie den MySQL- oder MariaDB-Server an, auf den die Daten umziehen sollen.</translation>
    </message>
    <message>
        <source>The server cannot be used: %1. Write it as host, host:port or [IPv6 address]:port.</source>
        <translation>Der Server kann nicht verwendet werden: %1. Schreiben Sie ihn als Host, Host:Port oder [IPv6-Adresse]:Port.</translation>
    </message>
    <message>
        <source>The CA file cannot be read: %1</source>
        <translation>Die CA-Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Move to a Server</source>
        <translation>Auf einen Server umziehen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Your private database is kept until you delete it: %1</source>
        <translation>Ihre private Datenbank bleibt erhalten, bis Sie sie löschen: %1</translation>
    </message>
    <message>
        <source>The data on %1 stays there until you delete it.</source>
        <translation>Die Daten auf %1 bleiben dort, bis Sie sie löschen.</translation>
    </message>
    <message>
        <source>Moved to %1</source>
        <translation>Umgezogen auf %1</translation>
    </message>
    <message>
        <source>Copied %1 tables, %2 rows to %3; the settings now use it.</source>
        <translation>%1 Tabellen mit %2 Zeilen auf %3 kopiert; die Einstellungen verwenden ihn jetzt.</translation>
    </message>
    <message>
        <source>The empty tables %1 there were made afresh.</source>
        <translation>Die leeren Tabellen %1 dort wurden neu angelegt.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbinden…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird angehalten…</translation>
    </message>
    <message>
        <source>Copying %1 (table %2 of %3): %4 of %5 rows</source>
        <translation>Kopiere %1 (Tabelle %2 von %3): %4 von %5 Zeilen</translation>
    </message>
    <message>
        <source>%1 already holds revenue data</source>
        <translation>%1 enthält bereits Umsatzdaten</translation>
    </message>
    <message>
        <source>Its tables %1 hold rows. Nothing was copied. Choose another server, or empty these tables there first.</source>
        <translation>Seine Tabellen %1 enthalten Zeilen. Es wurde nichts kopiert. Wählen Sie einen anderen Server oder leeren Sie diese Tabellen dort zuerst.</translation>
    </message>
    <message>
        <source>%1 is where the data is now</source>
        <translation>Die Daten liegen bereits auf %1</translation>
    </message>
    <message>
        <source>Nothing was copied. Choose another server.</source>
        <translation>Es wurde nichts kopiert. Wählen Sie einen anderen Server.</translation>
    </message>
    <message>
        <source>The data could not be read</source>
        <translation>Die Daten konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Table %1: %2</source>
        <translation>Tabelle %1: %2</translation>
    </message>
    <message>
        <source>The copy to %1 failed</source>
        <translation>Das Kopieren auf %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The copy to %1 is not whole</source>
        <translation>Die Kopie auf %1 ist unvollständig</translation>
    </message>
    <message>
        <source>The table %1 holds %2 rows here and %3 there.</source>
        <translation>Die Tabelle %1 enthält hier %2 Zeilen und dort %3.</translation>
    </message>
    <message>
        <source>The move was stopped</source>
        <translation>Der Umzug wurde angehalten</translation>
    </message>
    <message>
        <source>The settings are unchanged.</source>
        <translation>Die Einstellungen sind unverändert.</translation>
    </message>
    <message>
        <source>%1 now holds part of a copy: delete the database %2 there before moving to it again.</source>
        <translation>%1 enthält jetzt eine Teilkopie: Löschen Sie dort die Datenbank %2, bevor Sie erneut dorthin umziehen.</translation>
    </message>
</context>
<context>
    <name>MoveToServer</name>
    <message>
        <source>Move to a Server</source>
        <translation>Auf einen Server umziehen</translation>
    </message>
    <message>
        <source>Copies every table of your revenue database to a MySQL or MariaDB server, checks the rows on both sides, then uses that server from now on. The data here stays until you delete it.</source>
        <translation>Kopiert jede Tabelle Ihrer Umsatzdatenbank auf einen MySQL- oder MariaDB-Server, prüft die Zeilen auf beiden Seiten und verwendet danach diesen Server. Die Daten hier bleiben erhalten, bis Sie sie löschen.</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>db.example.com, host:port or [IPv6 address]:port</source>
        <translation>db.example.com, Host:Port oder [IPv6-Adresse]:Port</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Benutzer:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>Verbindung &amp;verschlüsseln (TLS)</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>Verlangt TLS und prüft Zertifikat und Namen des Servers; ohne TLS schlägt die Verbindung fehl.</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>CA-&amp;Datei:</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>die vertrauenswürdigen Stellen des Systems</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>Die PEM-Datei der Stelle, die das Zertifikat des Servers signiert hat.</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>A&amp;uswählen…</translation>
    </message>
</context>
<context>
    <name>PeriodPicker</name>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>The months shown: every month, a period counted from today&apos;s month, or a range of months</source>
        <translation>Die gezeigten Monate: alle, ein vom heutigen Monat aus gerechneter Zeitraum oder ein Bereich von Monaten</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Vormonat</translation>
    </message>
    <message>
        <source>This quarter</source>
        <translation>Dieses Quartal</translation>
    </message>
    <message>
        <source>Year to date</source>
        <translation>Seit Jahresbeginn</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>Letzte 12 Monate</translation>
    </message>
    <message>
        <source>Range…</source>
        <translation>Zeitraum…</translation>
    </message>
    <message>
        <source>First month of the range</source>
        <translation>Erster Monat des Bereichs</translation>
    </message>
    <message>
        <source>Last month of the range</source>
        <translation>Letzter Monat des Bereichs</translation>
    </message>
</context>
<context>
    <name>Prefs</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>localhost, host:port or [IPv6 address]:port</source>
        <translation>localhost, Host:Port oder [IPv6-Adresse]:Port</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Benutzer:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>Verlangt TLS und prüft Zertifikat und Namen des Servers; ohne TLS schlägt die Verbindung fehl.</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>CA-&amp;Datei:</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>die vertrauenswürdigen Stellen des Systems</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>Die PEM-Datei der Stelle, die das Zertifikat des Servers signiert hat.</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>Aus&amp;wählen…</translation>
    </message>
    <message>
        <source>A report is stored whole or not at all, also when the connection is lost or the import is stopped.</source>
        <translation>Ein Bericht wird ganz oder gar nicht gespeichert, auch wenn die Verbindung abbricht oder der Import angehalten wird.</translation>
    </message>
    <message>
        <source>A report whose bytes were imported before is not read again. A corrected report is imported.</source>
        <translation>Ein Bericht, dessen Bytes schon importiert wurden, wird nicht erneut gelesen. Ein korrigierter Bericht wird importiert.</translation>
    </message>
    <message>
        <source>A revenues table created afresh keeps text SKUs and ten-digit Apple identifiers as the store writes them. An existing table is never changed.</source>
        <translation>Eine neu angelegte Umsatztabelle speichert Text-SKUs und zehnstellige Apple-Kennungen so, wie der Store sie schreibt. Eine bestehende Tabelle wird nie geändert.</translation>
    </message>
    <message>
        <source>Rates per month (ECB, payment or typed) in the base currency, kept in monthly_rates.</source>
        <translation>Kurse je Monat (EZB, Zahlung oder eingegeben) in der Basiswährung, gespeichert in monthly_rates.</translation>
    </message>
    <message>
        <source>&amp;Base currency:</source>
        <translation>Bas&amp;iswährung:</translation>
    </message>
    <message>
        <source>USD</source>
        <translation>USD</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Issuer ID:</source>
        <translation>Aussteller-ID:</translation>
    </message>
    <message>
        <source>The issuer ID of the team&apos;s API keys (Users and Access, Integrations).</source>
        <translation>Die Aussteller-ID der API-Schlüssel des Teams (Benutzer und Zugriff, Integrationen).</translation>
    </message>
    <message>
        <source>Key ID:</source>
        <translation>Schlüssel-ID:</translation>
    </message>
    <message>
        <source>The ID of the team key (not an individual key) that may read finance reports.</source>
        <translation>Die ID des Teamschlüssels (kein individueller Schlüssel), der Finanzberichte lesen darf.</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Schlüssel:</translation>
    </message>
    <message>
        <source>No key in the keyring</source>
        <translation>Kein Schlüssel im Schlüsselbund</translation>
    </message>
    <message>
        <source>The vendor number on your reports, such as 80012345.</source>
        <translation>Die Anbieternummer auf Ihren Berichten, etwa 80012345.</translation>
    </message>
    <message>
        <source>https://api.appstoreconnect.apple.com</source>
        <translation>https://api.appstoreconnect.apple.com</translation>
    </message>
    <message>
        <source>The store&apos;s API address. http:// only for a server on this machine.</source>
        <translation>Die API-Adresse des Stores. http:// nur für einen Server auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Reports folder:</source>
        <translation>Berichtsordner:</translation>
    </message>
    <message>
        <source>~/Documents/Reports</source>
        <translation>~/Documents/Reports</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Key file:</source>
        <translation>Schlüsseldatei:</translation>
    </message>
    <message>
        <source>none: the key in the keyring</source>
        <translation>keine: der Schlüssel im Schlüsselbund</translation>
    </message>
    <message>
        <source>For scheduled jobs: a .p8 file used instead of the keyring&apos;s key. Only you may read it (chmod 600).</source>
        <translation>Für geplante Aufträge: eine .p8-Datei statt des Schlüssels im Schlüsselbund. Nur Sie dürfen sie lesen (chmod 600).</translation>
    </message>
    <message>
        <source>A changed server, user, password or encryption connects at once; the two table switches, the identifier form and pricing by month take effect at the next start.</source>
        <translation>Ein geänderter Server, Benutzer, Passwort oder eine geänderte Verschlüsselung verbindet sofort neu; die beiden Tabellenschalter, die Form der Kennungen und die Bewertung nach Monat wirken beim nächsten Start.</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>&amp;Verbindung verschlüsseln (TLS)</translation>
    </message>
    <message>
        <source>Create the &amp;revenues table afresh at start (deletes all revenue rows)</source>
        <translation>&amp;Umsatztabelle beim Start neu anlegen (löscht alle Umsatzzeilen)</translation>
    </message>
    <message>
        <source>Create the currency &amp;table afresh at start (default rates)</source>
        <translation>Wä&amp;hrungstabelle beim Start neu anlegen (Standardkurse)</translation>
    </message>
    <message>
        <source>Open the SQL &amp;log after importing</source>
        <translation>SQL-Protoko&amp;ll nach dem Import öffnen</translation>
    </message>
    <message>
        <source>&amp;Import each report as one transaction</source>
        <translation>Jeden Bericht als eine &amp;Transaktion importieren</translation>
    </message>
    <message>
        <source>S&amp;kip reports that were already imported</source>
        <translation>Bereits importierte Berichte &amp;überspringen</translation>
    </message>
    <message>
        <source>Store product i&amp;dentifiers as text</source>
        <translation>Produkt&amp;kennungen als Text speichern</translation>
    </message>
    <message>
        <source>Price each row at the rate of its &amp;month</source>
        <translation>Jede Zeile zum Kurs ihres &amp;Monats bewerten</translation>
    </message>
    <message>
        <source>Choose .p&amp;8…</source>
        <translation>.p&amp;8 wählen…</translation>
    </message>
    <message>
        <source>&amp;Vendor number:</source>
        <translation>A&amp;nbieternummer:</translation>
    </message>
    <message>
        <source>Store &amp;API:</source>
        <translation>Sto&amp;re-API:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>A private database &amp;on this computer</source>
        <translation>Eine private Datenbank auf diesem C&amp;omputer</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer. User and password are not needed.</source>
        <translation>MariaDB nur für Sie, mit den Daten in Ihrem Persönlichen Ordner, für keinen anderen Benutzer und keinen anderen Computer erreichbar. Benutzer und Passwort werden nicht gebraucht.</translation>
    </message>
    <message>
        <source>A M&amp;ySQL or MariaDB server</source>
        <translation>Ein M&amp;ySQL- oder MariaDB-Server</translation>
    </message>
    <message>
        <source>Import lar&amp;ge reports in bulk</source>
        <translation>&amp;Große Berichte gebündelt importieren</translation>
    </message>
    <message>
        <source>A report&apos;s rows go to the server many at a time, each report in one transaction: a finance detail report of a million rows in seconds instead of a minute.</source>
        <translation>Die Zeilen eines Berichts gehen zu vielen auf einmal an den Server, jeder Bericht in einer Transaktion: ein Finanzdetailbericht von einer Million Zeilen in Sekunden statt in einer Minute.</translation>
    </message>
</context>
<context>
    <name>PrefsController</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The key could not be stored in the keyring. Choose it again once the keyring is unlocked.</source>
        <translation>Der Schlüssel konnte nicht im Schlüsselbund gespeichert werden. Wählen Sie ihn erneut, sobald der Schlüsselbund entsperrt ist.</translation>
    </message>
    <message>
        <source>The Store&apos;s Private Key</source>
        <translation>Der private Schlüssel des Stores</translation>
    </message>
    <message>
        <source>Private keys (*.p8 *.pem);;All files (*)</source>
        <translation>Private Schlüssel (*.p8 *.pem);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The store&apos;s key is the .p8 file offered once when the key was made.</source>
        <translation>%1 kann nicht verwendet werden: %2. Der Schlüssel des Stores ist die .p8-Datei, die beim Erstellen des Schlüssels einmal angeboten wird.</translation>
    </message>
    <message>
        <source>Reports Folder</source>
        <translation>Berichtsordner</translation>
    </message>
    <message>
        <source>The key file below is used</source>
        <translation>Die Schlüsseldatei unten wird verwendet</translation>
    </message>
    <message>
        <source>Chosen: stored in the keyring at OK</source>
        <translation>Gewählt: wird bei OK im Schlüsselbund gespeichert</translation>
    </message>
    <message>
        <source>In the keyring</source>
        <translation>Im Schlüsselbund</translation>
    </message>
    <message>
        <source>No key in the keyring</source>
        <translation>Kein Schlüssel im Schlüsselbund</translation>
    </message>
    <message>
        <source>Certificate Authority</source>
        <translation>Zertifizierungsstelle</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Zertifikate (*.pem *.crt *.cer);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds characters that are not ASCII. The settings can only hold ASCII characters.</source>
        <translation>Das Feld „%1“ enthält Zeichen, die nicht ASCII sind. Die Einstellungen können nur ASCII-Zeichen aufnehmen.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2. Write the server as host, host:port or [IPv6 address]:port.</source>
        <translation>Das Feld „%1“ kann nicht verwendet werden: %2. Schreiben Sie den Server als Host, Host:Port oder [IPv6-Adresse]:Port.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2.</source>
        <translation>Das Feld „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>Store API</source>
        <translation>Store-API</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds a path longer than %2 characters.</source>
        <translation>Das Feld „%1“ enthält einen Pfad mit mehr als %2 Zeichen.</translation>
    </message>
    <message>
        <source>Reports folder</source>
        <translation>Berichtsordner</translation>
    </message>
    <message>
        <source>Key file</source>
        <translation>Schlüsseldatei</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>CA-Datei</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; names no file that can be read: %2</source>
        <translation>Das Feld „%1“ nennt keine lesbare Datei: %2</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; must be a currency code of three capital letters, such as USD or EUR.</source>
        <translation>Das Feld „%1“ muss ein Währungscode aus drei Großbuchstaben sein, etwa USD oder EUR.</translation>
    </message>
    <message>
        <source>Base currency</source>
        <translation>Basiswährung</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Issuer ID</source>
        <translation>Aussteller-ID</translation>
    </message>
    <message>
        <source>Key ID</source>
        <translation>Schlüssel-ID</translation>
    </message>
    <message>
        <source>Vendor number</source>
        <translation>Anbieternummer</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer. User and password are not needed.</source>
        <translation>MariaDB nur für Sie, mit den Daten in Ihrem Persönlichen Ordner, für keinen anderen Benutzer und keinen anderen Computer erreichbar. Benutzer und Passwort werden nicht gebraucht.</translation>
    </message>
</context>
<context>
    <name>ProblemsText</name>
    <message>
        <source>The connection to the server was lost while importing %1: 1 row of it was stored before the loss. Later files were not imported, and the rows were not priced.</source>
        <translation>Die Verbindung zum Server brach beim Import von %1 ab: 1 Zeile davon wurde vorher gespeichert. Spätere Dateien wurden nicht importiert, und die Zeilen wurden nicht bewertet.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while importing %1: %2 rows of it were stored before the loss. Later files were not imported, and the rows were not priced.</source>
        <translation>Die Verbindung zum Server brach beim Import von %1 ab: %2 Zeilen davon wurden vorher gespeichert. Spätere Dateien wurden nicht importiert, und die Zeilen wurden nicht bewertet.</translation>
    </message>
    <message>
        <source> One more row may have been stored: the server&apos;s answer to it never came.</source>
        <translation> Eine weitere Zeile ist vielleicht gespeichert: Die Antwort des Servers darauf kam nie.</translation>
    </message>
    <message>
        <source>%1 files could not be read to their end; the first: %2 (%3).</source>
        <translation>%1 Dateien konnten nicht bis zum Ende gelesen werden; die erste: %2 (%3).</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): none of its rows were kept.</source>
        <translation>%1 konnte nicht bis zum Ende gelesen werden (%2): Keine ihrer Zeilen wurde behalten.</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): 1 row before that point was stored.</source>
        <translation>%1 konnte nicht bis zum Ende gelesen werden (%2): 1 Zeile vor dieser Stelle wurde gespeichert.</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): %3 rows before that point were stored.</source>
        <translation>%1 konnte nicht bis zum Ende gelesen werden (%2): %3 Zeilen vor dieser Stelle wurden gespeichert.</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>1 row in %1 was rejected by the server. The first error: %2</source>
        <translation>1 Zeile in %1 wurde vom Server abgelehnt. Der erste Fehler: %2</translation>
    </message>
    <message>
        <source>%1 rows in %2 were rejected by the server. The first error: %3</source>
        <translation>%1 Zeilen in %2 wurden vom Server abgelehnt. Der erste Fehler: %3</translation>
    </message>
    <message>
        <source>1 row has a text product identifier (such as %1) and is counted under 0. Turn on &quot;Store product identifiers as text&quot; and create the revenues table afresh to keep it.</source>
        <translation>1 Zeile hat eine Produktkennung aus Text (etwa %1) und wird unter 0 gezählt. Schalten Sie „Produktkennungen als Text speichern“ ein und legen Sie die Umsatztabelle neu an, um sie zu behalten.</translation>
    </message>
    <message>
        <source>%1 rows have text product identifiers (such as %2) and are counted under 0. Turn on &quot;Store product identifiers as text&quot; and create the revenues table afresh to keep them.</source>
        <translation>%1 Zeilen haben Produktkennungen aus Text (etwa %2) und werden unter 0 gezählt. Schalten Sie „Produktkennungen als Text speichern“ ein und legen Sie die Umsatztabelle neu an, um sie zu behalten.</translation>
    </message>
    <message>
        <source>The server refused the product titles of %1 (%2): its rows were stored, but results name its new products by identifier only.</source>
        <translation>Der Server hat die Produkttitel von %1 abgelehnt (%2): Die Zeilen wurden gespeichert, aber die Ergebnisse nennen die neuen Produkte nur mit ihrer Kennung.</translation>
    </message>
    <message>
        <source>The server refused the product titles of %1 files; the first: %2 (%3). Their rows were stored, but results name their new products by identifier only.</source>
        <translation>Der Server hat die Produkttitel von %1 Dateien abgelehnt; die erste: %2 (%3). Die Zeilen wurden gespeichert, aber die Ergebnisse nennen die neuen Produkte nur mit ihrer Kennung.</translation>
    </message>
    <message>
        <source>The SQL log could not be written (%1): statements the server accepted are missing from it.</source>
        <translation>Das SQL-Protokoll konnte nicht geschrieben werden (%1): Anweisungen, die der Server angenommen hat, fehlen darin.</translation>
    </message>
    <message>
        <source>The SQL log is %1.</source>
        <translation>Das SQL-Protokoll ist %1.</translation>
    </message>
    <message>
        <source>%1: 1 row stored, the report says %2</source>
        <translation>%1: 1 Zeile gespeichert, der Bericht nennt %2</translation>
    </message>
    <message>
        <source>%1: %2 rows stored, the report says %3</source>
        <translation>%1: %2 Zeilen gespeichert, der Bericht nennt %3</translation>
    </message>
    <message>
        <source>%1: 1 unit stored, the report says %2</source>
        <translation>%1: 1 Einheit gespeichert, der Bericht nennt %2</translation>
    </message>
    <message>
        <source>%1: %2 units stored, the report says %3</source>
        <translation>%1: %2 Einheiten gespeichert, der Bericht nennt %3</translation>
    </message>
    <message>
        <source>%1: 1 unit stored for %2 in %3, the report says %4</source>
        <translation>%1: 1 Einheit für %2 in %3 gespeichert, der Bericht nennt %4</translation>
    </message>
    <message>
        <source>%1: %2 units stored for %3 in %4, the report says %5</source>
        <translation>%1: %2 Einheiten für %3 in %4 gespeichert, der Bericht nennt %5</translation>
    </message>
    <message>
        <source>%1: a total amount of %2 stored, the report says %3</source>
        <translation>%1: ein Gesamtbetrag von %2 gespeichert, der Bericht nennt %3</translation>
    </message>
    <message>
        <source>%1: %2 %3 stored for %4, the report says %5</source>
        <translation>%1: %2 %3 für %4 gespeichert, der Bericht nennt %5</translation>
    </message>
    <message>
        <source>%1: the report&apos;s footer disagrees with its lines: %2 %3, its lines %4</source>
        <translation>%1: Die Fußzeilen des Berichts widersprechen seinen Zeilen: %2 %3, seine Zeilen %4</translation>
    </message>
    <message>
        <source>%1: the report&apos;s summary disagrees with its lines: %2 for %3 in %4 %5, its lines %6</source>
        <translation>%1: Die Zusammenfassung des Berichts widerspricht seinen Zeilen: %2 für %3 in %4 %5, seine Zeilen %6</translation>
    </message>
    <message>
        <source>%1: the report&apos;s lines disagree: Extended Partner Share sums to %2, Quantity × Partner Share to %3</source>
        <translation>%1: Die Zeilen des Berichts widersprechen sich: Extended Partner Share ergibt %2, Quantity × Partner Share %3</translation>
    </message>
    <message>
        <source>%1 is now stored twice (imported before on %2)</source>
        <translation>%1 ist jetzt doppelt gespeichert (schon am %2 importiert)</translation>
    </message>
    <message>
        <source>1 regional report</source>
        <translation>1 regionalen Bericht</translation>
    </message>
    <message>
        <source>%1 regional reports</source>
        <translation>%1 regionalen Berichten</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>How a month and its year are written, as a QDate format: &quot;MMMM yyyy&quot; gives &quot;January 2024&quot;.</extracomment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>%1 is now stored twice: from %2</source>
        <translation>%1 ist jetzt doppelt gespeichert: aus %2</translation>
    </message>
</context>
<context>
    <name>RateSourceText</name>
    <message>
        <source>payment</source>
        <translation>Zahlung</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuell</translation>
    </message>
    <message>
        <source>ECB</source>
        <translation>EZB</translation>
    </message>
    <message>
        <source>base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>currency table</source>
        <translation>Währungstabelle</translation>
    </message>
</context>
<context>
    <name>RateText</name>
    <message>
        <source>“%1” is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>a rate must be a finite number</source>
        <translation>ein Kurs muss eine endliche Zahl sein</translation>
    </message>
    <message>
        <source>a rate must be more than 0</source>
        <translation>ein Kurs muss größer als 0 sein</translation>
    </message>
</context>
<context>
    <name>ResultsController</name>
    <message>
        <source>Export Results</source>
        <translation>Ergebnisse exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The results could not be exported.</source>
        <translation>Die Ergebnisse konnten nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Total ($)</source>
        <translation>Summe ($)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>A row per product: identifier, title, pieces and revenue. The total is in the table below it.</source>
        <translation>Eine Zeile je Produkt: Kennung, Titel, Stück und Umsatz. Die Summe steht in der Tabelle darunter.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>The total of every product, whatever the filter shows</source>
        <translation>Die Summe aller Produkte, unabhängig davon, was der Filter zeigt</translation>
    </message>
    <message>
        <source>Filter results</source>
        <translation>Ergebnisse filtern</translation>
    </message>
    <message>
        <source>Shows only the products whose identifier or title holds this text</source>
        <translation>Zeigt nur die Produkte, deren Kennung oder Titel diesen Text enthält</translation>
    </message>
    <message>
        <source>Filter by identifier or title</source>
        <translation>Nach Kennung oder Titel filtern</translation>
    </message>
    <message>
        <source>not priced</source>
        <translation>nicht bewertet</translation>
    </message>
    <message>
        <source>not priced: no rate for these rows&apos; currency</source>
        <translation>nicht bewertet: kein Kurs für die Währung dieser Zeilen</translation>
    </message>
    <message>
        <source>IDENTIFIER</source>
        <translation>KENNUNG</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITEL</translation>
    </message>
    <message>
        <source>PIECES</source>
        <translation>ZEILEN</translation>
    </message>
    <message>
        <source>TOT ($)</source>
        <translation>SUMME ($)</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Filter leeren</translation>
    </message>
    <message>
        <source>TOT: </source>
        <translation>SUMME: </translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>The revenue months whose totals are shown</source>
        <translation>Die Umsatzmonate, deren Summen gezeigt werden</translation>
    </message>
    <message>
        <source>The period&apos;s totals could not be read: %1</source>
        <translation>Die Summen des Zeitraums konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Change against %1</source>
        <translation>Veränderung gegenüber %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n products: %2 · all: %3</source>
        <translation>
            <numerusform>%1 von %n Produkt: %2 · alle: %3</numerusform>
            <numerusform>%1 von %n Produkten: %2 · alle: %3</numerusform>
        </translation>
    </message>
    <message>
        <source>UNITS</source>
        <translation>STÜCK</translation>
    </message>
    <message>
        <source>report rows</source>
        <translation>Berichtszeilen</translation>
    </message>
    <message>
        <source>Units sold, refunds subtracted</source>
        <translation>Verkaufte Stück, abzüglich Erstattungen</translation>
    </message>
    <message>
        <source>vs Prev.</source>
        <translation>Vorperiode</translation>
    </message>
    <message>
        <source>YoY</source>
        <translation>Vorjahr</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>TOT (%1)</source>
        <translation>SUMME (%1)</translation>
    </message>
    <message>
        <source>Each app with its in-app purchases beneath it and their subtotal</source>
        <translation>Jede App mit ihren In-App-Käufen darunter und deren Zwischensumme</translation>
    </message>
    <message>
        <source>The apps&apos; in-app purchases could not be read: %1</source>
        <translation>Die In-App-Käufe der Apps konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Zwischensumme</translation>
    </message>
</context>
<context>
    <name>ResultsWindow</name>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Group by &amp;App</source>
        <translation>Nach &amp;App gruppieren</translation>
    </message>
</context>
<context>
    <name>RevenueController</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>All products</source>
        <translation>Alle Produkte</translation>
    </message>
    <message>
        <source>The revenue rows could not be read.</source>
        <translation>Die Umsatzzeilen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation>Noch keine Umsatzzeilen</translation>
    </message>
    <message>
        <source>product %1</source>
        <translation>Produkt %1</translation>
    </message>
    <message>
        <source>US dollars</source>
        <translation>US-Dollar</translation>
    </message>
    <message>
        <source>Revenue by month, %1</source>
        <translation>Umsatz nach Monat, %1</translation>
    </message>
    <message>
        <source>Revenue by year, %1</source>
        <translation>Umsatz nach Jahr, %1</translation>
    </message>
    <message>
        <source>Revenue by quarter, %1</source>
        <translation>Umsatz nach Quartal, %1</translation>
    </message>
    <message>
        <source>%1
Product %2: %3</source>
        <translation>%1
Produkt %2: %3</translation>
    </message>
    <message>
        <source>Revenue by country, %1</source>
        <translation>Umsatz nach Land, %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Units by month</source>
        <translation>Einheiten nach Monat</translation>
    </message>
    <message>
        <source>%1
Product %2: %3 units</source>
        <translation>%1
Produkt %2: %3 Einheiten</translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation>Es gibt kein Diagramm zum Exportieren.</translation>
    </message>
    <message>
        <source>Cannot draw the chart as %1.</source>
        <translation>Das Diagramm kann nicht als %1 gezeichnet werden.</translation>
    </message>
    <message>
        <source>Export Table</source>
        <translation>Tabelle exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The table was not exported</source>
        <translation>Die Tabelle wurde nicht exportiert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG image (*.svg)</source>
        <translation>PNG-Bild (*.png);;SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <source>The chart was not exported</source>
        <translation>Das Diagramm wurde nicht exportiert</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>At most %1 products are shown apart: uncheck one first.</source>
        <translation>Höchstens %1 Produkte werden einzeln dargestellt: Entfernen Sie zuerst bei einem das Häkchen.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>1 product</source>
        <translation>1 Produkt</translation>
    </message>
    <message>
        <source>%1 products, %2 of them apart and %3 as Other</source>
        <translation>%1 Produkte, davon %2 einzeln und %3 als Sonstige</translation>
    </message>
    <message>
        <source>%1 products</source>
        <translation>%1 Produkte</translation>
    </message>
    <message>
        <source>Revenue by month: no revenue in the range</source>
        <translation>Umsatz nach Monat: kein Umsatz im Zeitraum</translation>
    </message>
    <message>
        <source>Revenue by country: no revenue in the range</source>
        <translation>Umsatz nach Land: kein Umsatz im Zeitraum</translation>
    </message>
    <message>
        <source>Units by month: no units in the range</source>
        <translation>Einheiten nach Monat: keine Einheiten im Zeitraum</translation>
    </message>
    <message>
        <source>Revenue by month, %1, %2, total %3 %4</source>
        <translation>Umsatz nach Monat, %1, %2, insgesamt %3 %4</translation>
    </message>
    <message>
        <source>Revenue by year, %1, %2, total %3 %4</source>
        <translation>Umsatz nach Jahr, %1, %2, insgesamt %3 %4</translation>
    </message>
    <message>
        <source>Revenue by quarter, %1, %2, total %3 %4</source>
        <translation>Umsatz nach Quartal, %1, %2, insgesamt %3 %4</translation>
    </message>
    <message>
        <source>Units by month, %1, %2, total %3 units</source>
        <translation>Einheiten nach Monat, %1, %2, insgesamt %3 Einheiten</translation>
    </message>
    <message>
        <source>1 country</source>
        <translation>1 Land</translation>
    </message>
    <message>
        <source>%1 countries</source>
        <translation>%1 Länder</translation>
    </message>
    <message>
        <source>%1 and others</source>
        <translation>%1 und weitere</translation>
    </message>
    <message>
        <source>Revenue by country, %1, %2, the most from %3, total %4 %5</source>
        <translation>Umsatz nach Land, %1, %2, am meisten aus %3, insgesamt %4 %5</translation>
    </message>
    <message>
        <source>%1
%2 other products: %3</source>
        <translation>%1
%2 weitere Produkte: %3</translation>
    </message>
    <message>
        <source>%1
%2 other products: %3 units</source>
        <translation>%1
%2 weitere Produkte: %3 Einheiten</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>Units by year</source>
        <translation>Einheiten nach Jahr</translation>
    </message>
    <message>
        <source>Units by quarter</source>
        <translation>Einheiten nach Quartal</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Units by year, %1, %2, total %3 units</source>
        <translation>Einheiten nach Jahr, %1, %2, insgesamt %3 Einheiten</translation>
    </message>
    <message>
        <source>Units by quarter, %1, %2, total %3 units</source>
        <translation>Einheiten nach Quartal, %1, %2, insgesamt %3 Einheiten</translation>
    </message>
    <message>
        <source>%1 Q%2</source>
        <extracomment>A quarter on a chart&apos;s axis: %1 the year, %2 the quarter&apos;s number (1 to 4).</extracomment>
        <translation>Q%2 %1</translation>
    </message>
    <message>
        <source>No fiscal month has both daily sales and a financial report yet.</source>
        <translation>Noch kein Geschäftsmonat hat sowohl Tagesverkäufe als auch einen Finanzbericht.</translation>
    </message>
    <message>
        <source>The estimates could not be read: %1</source>
        <translation>Die Schätzungen konnten nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>RevenueWindow</name>
    <message>
        <source>Revenue</source>
        <translation>Umsatz</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>The first month shown</source>
        <translation>Der erste angezeigte Monat</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>The last month shown</source>
        <translation>Der letzte angezeigte Monat</translation>
    </message>
    <message>
        <source>&amp;Product:</source>
        <translation>&amp;Produkt:</translation>
    </message>
    <message>
        <source>The product (vendor identifier) shown</source>
        <translation>Das angezeigte Produkt (Anbieterkennung)</translation>
    </message>
    <message>
        <source>By &amp;Month</source>
        <translation>Nach &amp;Monat</translation>
    </message>
    <message>
        <source>By &amp;Country</source>
        <translation>Nach &amp;Land</translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation>&amp;Einheiten</translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation>Noch keine Umsatzzeilen</translation>
    </message>
    <message>
        <source>Save the month × product table shown as CSV</source>
        <translation>Die angezeigte Tabelle Monat × Produkt als CSV speichern</translation>
    </message>
    <message>
        <source>Save the chart shown as PNG or SVG</source>
        <translation>Das angezeigte Diagramm als PNG oder SVG speichern</translation>
    </message>
    <message>
        <source>Export C&amp;hart…</source>
        <translation>Dia&amp;gramm exportieren…</translation>
    </message>
    <message>
        <source>Revenue by month chart</source>
        <translation>Diagramm Umsatz nach Monat</translation>
    </message>
    <message>
        <source>Revenue by country chart</source>
        <translation>Diagramm Umsatz nach Land</translation>
    </message>
    <message>
        <source>Units by month chart</source>
        <translation>Diagramm Einheiten nach Monat</translation>
    </message>
    <message>
        <source>T&amp;able</source>
        <translation>&amp;Tabelle</translation>
    </message>
    <message>
        <source>Revenue by month and product</source>
        <translation>Umsatz nach Monat und Produkt</translation>
    </message>
    <message>
        <source>A row per month and a column per product, with totals</source>
        <translation>Eine Zeile je Monat und eine Spalte je Produkt, mit Summen</translation>
    </message>
    <message>
        <source>By Cu&amp;rrency</source>
        <translation>Nach &amp;Währung</translation>
    </message>
    <message>
        <source>Revenue by currency</source>
        <translation>Umsatz nach Währung</translation>
    </message>
    <message>
        <source>&amp;Shown apart:</source>
        <translation>Ein&amp;zeln dargestellt:</translation>
    </message>
    <message>
        <source>The products drawn on their own; the rest are summed as Other</source>
        <translation>Die einzeln gezeichneten Produkte; die übrigen werden als Sonstige zusammengefasst</translation>
    </message>
    <message>
        <source>Products shown apart</source>
        <translation>Einzeln dargestellte Produkte</translation>
    </message>
    <message>
        <source>Checked products are drawn on their own, at most nine; the others are summed as Other</source>
        <translation>Markierte Produkte werden einzeln gezeichnet, höchstens neun; die übrigen werden als Sonstige zusammengefasst</translation>
    </message>
    <message>
        <source>Show the nine products with the most revenue in the range apart</source>
        <translation>Die neun umsatzstärksten Produkte im Zeitraum einzeln darstellen</translation>
    </message>
    <message>
        <source>Top &amp;9</source>
        <translation>Top &amp;9</translation>
    </message>
    <message>
        <source>E&amp;xport Table…</source>
        <translation>Tabelle e&amp;xportieren…</translation>
    </message>
    <message>
        <source>P&amp;eriod:</source>
        <translation>Ze&amp;itraum:</translation>
    </message>
    <message>
        <source>The months shown: all, a span up to this month, or the range below</source>
        <translation>Die angezeigten Monate: alle, ein Zeitraum bis zu diesem Monat oder der Bereich darunter</translation>
    </message>
    <message>
        <source>Search the products</source>
        <translation>Produkte durchsuchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Show or hide the list of the products shown apart</source>
        <translation>Liste der einzeln dargestellten Produkte ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Shown apart</source>
        <translation>Einzeln dargestellt</translation>
    </message>
    <message>
        <source>Estimates &amp;vs. Paid</source>
        <translation>&amp;Schätzung vs. Auszahlung</translation>
    </message>
    <message>
        <source>The store&apos;s daily figures are estimates: they do not match the payments to the cent (exchange rates, returns, timing).</source>
        <translation>Die täglichen Zahlen des Stores sind Schätzungen: Sie stimmen nicht auf den Cent mit den Auszahlungen überein (Wechselkurse, Erstattungen, Zeitpunkt).</translation>
    </message>
    <message>
        <source>Estimates vs. paid</source>
        <translation>Schätzung vs. Auszahlung</translation>
    </message>
    <message>
        <source>A row per fiscal month and currency: the daily estimates summed, what was paid, and the difference</source>
        <translation>Eine Zeile je Geschäftsmonat und Währung: die summierten Tagesschätzungen, die Auszahlung und die Differenz</translation>
    </message>
    <message>
        <source>No fiscal month has both daily sales and a financial report yet.</source>
        <translation>Noch kein Geschäftsmonat hat sowohl Tagesverkäufe als auch einen Finanzbericht.</translation>
    </message>
</context>
<context>
    <name>SetUp</name>
    <message>
        <source>Set Up Revenue Importer</source>
        <translation>Revenue Importer einrichten</translation>
    </message>
    <message>
        <source>Where to keep the revenue</source>
        <translation>Wo die Umsätze gespeichert werden</translation>
    </message>
    <message>
        <source>A &amp;private database on this computer</source>
        <translation>Eine &amp;private Datenbank auf diesem Computer</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer.</source>
        <translation>MariaDB nur für Sie, mit den Daten in Ihrem Persönlichen Ordner, für keinen anderen Benutzer und keinen anderen Computer erreichbar.</translation>
    </message>
    <message>
        <source>A &amp;MySQL or MariaDB server</source>
        <translation>Ein &amp;MySQL- oder MariaDB-Server</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>localhost, host:port or [IPv6 address]:port</source>
        <translation>localhost, Host:Port oder [IPv6-Adresse]:Port</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Benutzer:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>&amp;Verbindung verschlüsseln (TLS)</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>Verlangt TLS und prüft Zertifikat und Namen des Servers; ohne TLS schlägt die Verbindung fehl.</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>CA-&amp;Datei:</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>die vertrauenswürdigen Stellen des Systems</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>Die PEM-Datei der Stelle, die das Zertifikat des Servers signiert hat.</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>A&amp;uswählen…</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Recommended for today&apos;s reports</source>
        <translation>Empfohlen für heutige Berichte</translation>
    </message>
    <message>
        <source>Keep product &amp;identifiers as written (text SKUs)</source>
        <translation>Produkt&amp;kennungen wie geschrieben behalten (Text-SKUs)</translation>
    </message>
    <message>
        <source>The revenues table keeps text SKUs and ten-digit Apple identifiers as the store writes them. An existing table is never changed.</source>
        <translation>Die Umsatztabelle behält Text-SKUs und zehnstellige Apple-Kennungen so, wie der Store sie schreibt. Eine bestehende Tabelle wird nie geändert.</translation>
    </message>
    <message>
        <source>S&amp;kip reports that were already imported</source>
        <translation>Bereits importierte Berichte &amp;überspringen</translation>
    </message>
    <message>
        <source>Price each row at the rate of its mo&amp;nth, in</source>
        <translation>Jede Zeile zum Kurs ihres Mo&amp;nats bewerten, in</translation>
    </message>
    <message>
        <source>Base currency</source>
        <translation>Basiswährung</translation>
    </message>
    <message>
        <source>Fetch the E&amp;CB&apos;s exchange rates now</source>
        <translation>Wechselkurse der E&amp;ZB jetzt abrufen</translation>
    </message>
    <message>
        <source>Set Up by &amp;Hand…</source>
        <translation>Von &amp;Hand einrichten…</translation>
    </message>
    <message>
        <source>Store Ke&amp;y…</source>
        <translation>Store-Sch&amp;lüssel…</translation>
    </message>
    <message>
        <source>Optional: the store&apos;s key for fetching reports, kept in your keyring (in Settings).</source>
        <translation>Optional: der Schlüssel des Stores zum Abrufen von Berichten, im Schlüsselbund gespeichert (in den Einstellungen).</translation>
    </message>
</context>
<context>
    <name>SetUpController</name>
    <message>
        <source>Connected: %1</source>
        <translation>Verbunden: %1</translation>
    </message>
    <message>
        <source>No MySQL or MariaDB server answers at %1.</source>
        <translation>Unter %1 antwortet kein MySQL- oder MariaDB-Server.</translation>
    </message>
    <message>
        <source>The server name %1 is not known.</source>
        <translation>Der Servername %1 ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The server refused this user name or password.</source>
        <translation>Der Server hat diesen Benutzernamen oder dieses Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused. Choose the CA file that signed it.</source>
        <translation>Das Zertifikat des Servers wurde abgelehnt. Wählen Sie die CA-Datei, die es signiert hat.</translation>
    </message>
    <message>
        <source>The server does not encrypt connections. Turn encryption off, or on at the server.</source>
        <translation>Der Server verschlüsselt keine Verbindungen. Schalten Sie die Verschlüsselung hier aus oder am Server ein.</translation>
    </message>
    <message>
        <source>Not connected: %1</source>
        <translation>Nicht verbunden: %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Not available: %1</source>
        <translation>Nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds characters that are not ASCII. The settings can only hold ASCII characters.</source>
        <translation>Das Feld „%1“ enthält Zeichen, die nicht ASCII sind. Die Einstellungen können nur ASCII-Zeichen aufnehmen.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2. Write the server as host, host:port or [IPv6 address]:port.</source>
        <translation>Das Feld „%1“ kann nicht verwendet werden: %2. Schreiben Sie den Server als Host, Host:Port oder [IPv6-Adresse]:Port.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds a path longer than %2 characters.</source>
        <translation>Das Feld „%1“ enthält einen Pfad mit mehr als %2 Zeichen.</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>CA-Datei</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; names no file that can be read: %2</source>
        <translation>Das Feld „%1“ nennt keine lesbare Datei: %2</translation>
    </message>
    <message>
        <source>Trying %1…</source>
        <translation>Verbinde mit %1…</translation>
    </message>
    <message>
        <source>Set Up</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Imports iTunes Store sales reports into a MySQL database and shows what they were worth in US dollars.</source>
        <translation>Importiert Verkaufsberichte des iTunes Store in eine MySQL-Datenbank und zeigt, was sie in US-Dollar wert waren.</translation>
    </message>
    <message>
        <source>Report files or folders to list for import.</source>
        <translation>Berichtsdateien oder Ordner, die zum Import aufgelistet werden.</translation>
    </message>
</context>
</TS>
