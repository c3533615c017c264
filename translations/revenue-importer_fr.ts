<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>About Revenue Importer</source>
        <translation>À propos de Revenue Importer</translation>
    </message>
    <message>
        <source>Revenue Importer</source>
        <translation>Revenue Importer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>AboutController</name>
    <message>
        <source>vers:</source>
        <translation>version&#xa0;: </translation>
    </message>
</context>
<context>
    <name>ConnectionSecurityText</name>
    <message>
        <source>not encrypted</source>
        <translation>non chiffrée</translation>
    </message>
    <message>
        <source>encrypted (%1, %2)</source>
        <translation>chiffrée (%1, %2)</translation>
    </message>
    <message>
        <source>remote</source>
        <translation>distant</translation>
    </message>
    <message>
        <source>this machine</source>
        <translation>cette machine</translation>
    </message>
    <message>
        <source>encryption:%1
server:%2
</source>
        <extracomment>Lines under the connection&apos;s description in About, in its &quot;name:value&quot; manner.</extracomment>
        <translation>chiffrement&#xa0;: %1
serveur&#xa0;: %2
</translation>
    </message>
</context>
<context>
    <name>CurrencyTableModel</name>
    <message>
        <source>%1 total</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>no rate</source>
        <translation>aucun taux</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Rate (%1)</source>
        <translation>Taux (%1)</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Amount (%1)</source>
        <translation>Montant (%1)</translation>
    </message>
</context>
<context>
    <name>DailyController</name>
    <message>
        <source>The daily sales could not be read: %1</source>
        <translation>Les ventes du jour n&apos;ont pas pu être lues&#xa0;: %1</translation>
    </message>
    <message>
        <source>No daily sales yet. Fetch the store&apos;s daily reports with File ▸ Fetch Reports… (Daily sales), or drop its daily report files (S_D_…) on the main window and import them.</source>
        <translation>Pas encore de ventes du jour. Récupérez les rapports quotidiens du Store avec Fichier ▸ Récupérer les rapports… (Ventes du jour), ou déposez ses fichiers de rapport quotidien (S_D_…) sur la fenêtre principale et importez-les.</translation>
    </message>
    <message>
        <source>%1 to %2, the last day imported</source>
        <translation>Du %1 au %2, dernier jour importé</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
    <message>
        <source>Estimates from the store&apos;s daily reports; the financial reports are what is paid.</source>
        <translation>Estimations d&apos;après les rapports quotidiens du Store&#xa0;; ce qui est payé figure dans les rapports financiers.</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Month so far</source>
        <translation>Mois en cours</translation>
    </message>
    <message numerus="yes">
        <source>%Ln units</source>
        <translation>
            <numerusform>%Ln unité</numerusform>
            <numerusform>%Ln unités</numerusform>
        </translation>
    </message>
    <message>
        <source>Against %1 to %2</source>
        <translation>Par rapport à la période du %1 au %2</translation>
    </message>
    <message>
        <source>Proceeds (%1)</source>
        <translation>Produits (%1)</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Proceeds by day</source>
        <translation>Produits par jour</translation>
    </message>
    <message>
        <source>Units by day</source>
        <translation>Unités par jour</translation>
    </message>
    <message>
        <source>%1: none</source>
        <translation>%1&#xa0;: aucun</translation>
    </message>
    <message>
        <source>%1, %2 days, most on %3</source>
        <translation>%1, %2 jours, maximum le %3</translation>
    </message>
</context>
<context>
    <name>DailyKindsModel</name>
    <message>
        <source>First-time downloads</source>
        <translation>Premiers téléchargements</translation>
    </message>
    <message>
        <source>Re-downloads</source>
        <translation>Retéléchargements</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>In-app purchases</source>
        <translation>Achats intégrés</translation>
    </message>
    <message>
        <source>Subscriptions</source>
        <translation>Abonnements</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>not priced</source>
        <translation>non valorisé</translation>
    </message>
    <message>
        <source>not sales</source>
        <translation>pas des ventes</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>Ventes</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
</context>
<context>
    <name>DailyLinesModel</name>
    <message>
        <source>%1, sold in %2</source>
        <translation>%1, vendu dans %2</translation>
    </message>
    <message>
        <source>Proceeds</source>
        <translation>Produits</translation>
    </message>
    <message>
        <source>Proceeds (%1)</source>
        <translation>Produits (%1)</translation>
    </message>
    <message>
        <source>App or product</source>
        <translation>Appli ou produit</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>A week before</source>
        <translation>Semaine précédente</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Units on the same weekday a week before</source>
        <translation>Unités le même jour de la semaine précédente</translation>
    </message>
    <message>
        <source>Proceeds on the same weekday a week before</source>
        <translation>Produits le même jour de la semaine précédente</translation>
    </message>
</context>
<context>
    <name>DailyWindow</name>
    <message>
        <source>Daily Sales</source>
        <translation>Ventes du jour</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>A&amp;fficher&#xa0;:</translation>
    </message>
    <message>
        <source>The days shown, up to yesterday in Pacific time or the last day imported</source>
        <translation>Les jours affichés, jusqu&apos;à hier (heure du Pacifique) ou jusqu&apos;au dernier jour importé</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Last 90 days</source>
        <translation>90 derniers jours</translation>
    </message>
    <message>
        <source>Last 365 days</source>
        <translation>365 derniers jours</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Du&#xa0;:</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Premier jour</translation>
    </message>
    <message>
        <source>The range&apos;s first day</source>
        <translation>Le premier jour de la période</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Au&#xa0;:</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Dernier jour</translation>
    </message>
    <message>
        <source>The range&apos;s last day</source>
        <translation>Le dernier jour de la période</translation>
    </message>
    <message>
        <source>&amp;Kinds</source>
        <translation>&amp;Types</translation>
    </message>
    <message>
        <source>Units by kind</source>
        <translation>Unités par type</translation>
    </message>
    <message>
        <source>&amp;Apps</source>
        <translation>App&amp;lis</translation>
    </message>
    <message>
        <source>Units and proceeds by app</source>
        <translation>Unités et produits par appli</translation>
    </message>
    <message>
        <source>&amp;Countries</source>
        <translation>&amp;Pays</translation>
    </message>
    <message>
        <source>Units and proceeds by country</source>
        <translation>Unités et produits par pays</translation>
    </message>
    <message>
        <source>&amp;Days</source>
        <translation>&amp;Jours</translation>
    </message>
    <message>
        <source>Units and proceeds by day</source>
        <translation>Unités et produits par jour</translation>
    </message>
    <message>
        <source>Cha&amp;rt</source>
        <translation>&amp;Graphique</translation>
    </message>
    <message>
        <source>Dra&amp;w:</source>
        <translation>&amp;Mesure&#xa0;:</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Proceeds</source>
        <translation>Produits</translation>
    </message>
    <message>
        <source>Sales by day chart</source>
        <translation>Graphique des ventes par jour</translation>
    </message>
</context>
<context>
    <name>EstimatesModel</name>
    <message>
        <source>%1 total</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>Fiscal month %1 to %2</source>
        <translation>Mois fiscal du %1 au %2</translation>
    </message>
    <message>
        <source>Daily reports for %1 of its %2 days</source>
        <translation>Rapports quotidiens pour %1 de ses %2 jours</translation>
    </message>
    <message>
        <source>The daily Sales and Trends estimates of the fiscal month, summed, in the currency</source>
        <translation>Somme des estimations quotidiennes Sales and Trends du mois fiscal, dans la devise</translation>
    </message>
    <message>
        <source>What the month&apos;s financial reports say, in the currency</source>
        <translation>Le montant des rapports financiers du mois, dans la devise</translation>
    </message>
    <message>
        <source>Paid less estimated, in %1</source>
        <translation>Payé moins estimé, en %1</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <source>Estimated</source>
        <translation>Estimé</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payé</translation>
    </message>
    <message>
        <source>Estimated (%1)</source>
        <translation>Estimé (%1)</translation>
    </message>
    <message>
        <source>Paid (%1)</source>
        <translation>Payé (%1)</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Écart</translation>
    </message>
</context>
<context>
    <name>ExchangeController</name>
    <message>
        <source>The rates typed</source>
        <translation>Les taux saisis</translation>
    </message>
    <message>
        <source>Rates not saved</source>
        <translation>Taux non enregistrés</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>no rate</source>
        <translation>aucun taux</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <source>Rate (USD)</source>
        <translation>Taux (USD)</translation>
    </message>
    <message>
        <source>Quote URL</source>
        <translation>URL de cotation</translation>
    </message>
    <message>
        <source>Fetching %1…</source>
        <translation>Récupération de la cotation de %1…</translation>
    </message>
    <message>
        <source>No quote for %1: the service&apos;s answer holds no rate</source>
        <translation>Aucune cotation pour %1&#xa0;: la réponse du service ne contient aucun taux</translation>
    </message>
    <message>
        <source>Exchange Rates by Month (%1)</source>
        <translation>Taux de change par mois (%1)</translation>
    </message>
    <message>
        <source>%1 per unit of each currency, for each month that holds revenue. Double-click a rate to type one, then press Save: it is stored as typed by hand. A rate from the ECB never replaces a payment rate or one typed by hand.</source>
        <translation>%1 par unité de chaque devise, pour chaque mois qui contient des revenus. Double-cliquez sur un taux pour en saisir un, puis appuyez sur Enregistrer&#xa0;: il est enregistré comme saisi à la main. Un taux de la BCE ne remplace jamais un taux de paiement ni un taux saisi à la main.</translation>
    </message>
    <message>
        <source>Rates not stored</source>
        <translation>Taux non enregistrés</translation>
    </message>
    <message>
        <source>%1 could not be stored: the server refused them.</source>
        <translation>%1 n’ont pas pu être enregistrés&#xa0;: le serveur les a refusés.</translation>
    </message>
    <message>
        <source>Payment rates not imported</source>
        <translation>Taux de paiement non importés</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 n’a pas pu être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 was not imported, nothing of it was stored: %2</source>
        <translation>%1 n’a pas été importé, rien n’en a été enregistré&#xa0;: %2</translation>
    </message>
    <message>
        <source>The payment rates of %1</source>
        <translation>Les taux de paiement de %1</translation>
    </message>
    <message>
        <source>Fetching the ECB&apos;s rates from %1…</source>
        <translation>Récupération des taux de la BCE depuis %1…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Fetch ECB Rates</source>
        <translation>Récupérer les taux de la BCE</translation>
    </message>
    <message>
        <source>No ECB rates</source>
        <translation>Aucun taux de la BCE</translation>
    </message>
    <message>
        <source>The rates could not be fetched from %1: %2</source>
        <translation>Les taux n’ont pas pu être récupérés depuis %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>What %1 sent was not taken, nothing of it was stored: %2</source>
        <translation>Ce que %1 a envoyé n’a pas été accepté, rien n’en a été enregistré&#xa0;: %2</translation>
    </message>
    <message>
        <source>The ECB&apos;s rates</source>
        <translation>Les taux de la BCE</translation>
    </message>
    <message>
        <source>Exchange rates</source>
        <translation>Taux de change</translation>
    </message>
    <message>
        <source>Each currency&apos;s rate in US dollars per unit, in your locale&apos;s numbers, and its quote URL</source>
        <translation>Le taux de chaque devise en dollars américains par unité, au format numérique de vos paramètres régionaux, et son URL de cotation</translation>
    </message>
    <message>
        <source>No rate for %1: their revenue stays unpriced until one is saved.</source>
        <translation>Aucun taux pour %1&#xa0;: leurs revenus restent non valorisés tant qu’aucun taux n’est enregistré.</translation>
    </message>
    <message>
        <source>No rate for %1, but the server did not take the stored one out: it still prices their revenue.</source>
        <translation>Aucun taux pour %1, mais le serveur n’a pas retiré celui enregistré&#xa0;: il valorise toujours leurs revenus.</translation>
    </message>
    <message>
        <source>%1 not taken: %2</source>
        <translation>%1 non accepté&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 for %2 not taken: %3</source>
        <translation>%1 pour %2 non accepté&#xa0;: %3</translation>
    </message>
    <message>
        <source>Exchange rates by month</source>
        <translation>Taux de change par mois</translation>
    </message>
    <message>
        <source>A row per month, a column per currency: %1 per unit, in your locale&apos;s numbers</source>
        <translation>Une ligne par mois, une colonne par devise&#xa0;: %1 par unité, au format numérique de vos paramètres régionaux</translation>
    </message>
    <message>
        <source>Stores the ECB&apos;s newest reference rates in US dollars for every currency it publishes</source>
        <translation>Enregistre les derniers taux de référence de la BCE en dollars américains pour chaque devise qu’elle publie</translation>
    </message>
    <message>
        <source>The rates of %1 could not be stored: the server refused them.</source>
        <translation>Les cours de %1 n’ont pas pu être enregistrés&#xa0;: le serveur les a refusés.</translation>
    </message>
    <message>
        <source>The quote service at %1 does not answer. Use Fetch ECB Rates… or type the rate.</source>
        <translation>Le service de cotation à %1 ne répond pas. Utilisez «&#xa0;Récupérer les taux de la BCE…&#xa0;» ou saisissez le taux.</translation>
    </message>
    <message>
        <source>Stores the month means of the ECB&apos;s reference rates in %1</source>
        <translation>Enregistre les moyennes mensuelles des taux de référence de la BCE en %1</translation>
    </message>
    <message>
        <source>The ECB&apos;s rates could not be stored: the server refused them.</source>
        <translation>Les taux de la BCE n’ont pas pu être enregistrés&#xa0;: le serveur les a refusés.</translation>
    </message>
    <message numerus="yes">
        <source>ECB reference rates of %1 stored for %n currencies.</source>
        <translation>
            <numerusform>Taux de référence de la BCE du %1 enregistrés pour %n devise.</numerusform>
            <numerusform>Taux de référence de la BCE du %1 enregistrés pour %n devises.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left as before: the currency table&apos;s six decimals cannot hold the rate.</source>
        <translation>%1&#xa0;: taux inchangé, les six décimales de la table des devises ne peuvent pas le contenir.</translation>
    </message>
    <message>
        <source>Save the rates you typed?</source>
        <translation>Enregistrer les cours saisis&#xa0;?</translation>
    </message>
    <message>
        <source>The panel holds rates that are not saved. Discard shows the stored rates again.</source>
        <translation>Le tableau contient des cours non enregistrés. «&#xa0;Ignorer&#xa0;» affiche à nouveau les cours enregistrés.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>1 rate</source>
        <translation>1 taux</translation>
    </message>
    <message>
        <source>%1 rates</source>
        <translation>%1 taux</translation>
    </message>
    <message>
        <source>%1 … %2</source>
        <translation>%1 … %2</translation>
    </message>
    <message>
        <source>1 currency</source>
        <translation>1 devise</translation>
    </message>
    <message>
        <source>%1 currencies</source>
        <translation>%1 devises</translation>
    </message>
    <message>
        <source>%1: %2 for %3, %4 stored.</source>
        <extracomment>%1 the file, %2 &quot;900 rates&quot;, %3 the months (&quot;Jan 2023 … Dec 2024&quot;), %4 &quot;7 currencies&quot;.</extracomment>
        <translation>Enregistré depuis %1&#xa0;: %2 pour %3, %4.</translation>
    </message>
</context>
<context>
    <name>ExchangeRates</name>
    <message>
        <source>Exchange Rates</source>
        <translation>Taux de change</translation>
    </message>
    <message>
        <source>Double-click a currency to fetch its current quote, or a rate to type one. Save is enabled once a rate has been edited: to store a fetched quote, double-click its rate, press Return, then Save.</source>
        <translation>Double-cliquez sur une devise pour récupérer sa cotation actuelle, ou sur un taux pour en saisir un. Enregistrer est activé dès qu’un taux a été modifié&#xa0;: pour enregistrer une cotation récupérée, double-cliquez sur son taux, appuyez sur Entrée, puis sur Enregistrer.</translation>
    </message>
    <message>
        <source>Rates changed: press Save to store them in the database.</source>
        <translation>Taux modifiés&#xa0;: appuyez sur Enregistrer pour les stocker dans la base de données.</translation>
    </message>
    <message>
        <source>Fetch ECB Rates…</source>
        <translation>Récupérer les taux de la BCE…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>FetchReportsController</name>
    <message>
        <source>Fetch Reports</source>
        <translation>Récupérer les rapports</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Arrêt en cours…</translation>
    </message>
    <message>
        <source>The first month comes after the last.</source>
        <translation>Le premier mois vient après le dernier.</translation>
    </message>
    <message>
        <source>Nothing fetched: %1. See Settings ▸ Store.</source>
        <translation>Rien de récupéré&#xa0;: %1. Voir Réglages ▸ Store.</translation>
    </message>
    <message>
        <source>%1: waiting</source>
        <translation>%1&#xa0;: en attente</translation>
    </message>
    <message>
        <source>Fetching from %1…</source>
        <translation>Récupération depuis %1…</translation>
    </message>
    <message>
        <source>%1: fetched, the same as %2</source>
        <translation>%1&#xa0;: récupéré, identique à %2</translation>
    </message>
    <message>
        <source>%1: fetched %2</source>
        <translation>%1&#xa0;: %2 récupéré</translation>
    </message>
    <message>
        <source>%1: stopped</source>
        <translation>%1&#xa0;: arrêté</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) could not be fetched.</source>
        <translation>
            <numerusform>%n mois n’a pas pu être récupéré.</numerusform>
            <numerusform>%n mois n’ont pas pu être récupérés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) saved in %1; they are imported when this window closes.</source>
        <translation>
            <numerusform>%n rapport enregistré dans %1&#xa0;; il sera importé à la fermeture de cette fenêtre.</numerusform>
            <numerusform>%n rapports enregistrés dans %1&#xa0;; ils seront importés à la fermeture de cette fenêtre.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to import.</source>
        <translation>Rien à importer.</translation>
    </message>
    <message>
        <source>F&amp;rom:</source>
        <translation>&amp;Du&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Au&#xa0;:</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>One line per month of the range: waiting, fetched, or why not</source>
        <translation>Une ligne par mois de la période&#xa0;: en attente, récupéré, ou pourquoi pas</translation>
    </message>
    <message>
        <source>&amp;Fetch</source>
        <translation>&amp;Récupérer</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>Arrê&amp;ter</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>A month in the fetch&apos;s log, as QDate&apos;s format writes it (&quot;MMMM yyyy&quot;: January 2024).</extracomment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>no report for %1 (yet)</source>
        <translation>pas (encore) de rapport pour %1</translation>
    </message>
    <message>
        <source>%1: the store refused the key: check the issuer ID, the key ID, the key, and this machine&apos;s clock</source>
        <translation>%1&#xa0;: le store a refusé la clé&#xa0;: vérifiez l’ID de l’émetteur, l’ID de la clé, la clé et l’horloge de cet ordinateur</translation>
    </message>
    <message>
        <source>&amp;Monthly financial reports</source>
        <translation>Rapports financiers &amp;mensuels</translation>
    </message>
    <message>
        <source>&amp;Daily sales</source>
        <translation>Ventes &amp;quotidiennes</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <extracomment>A day in Fetch Reports&apos; range, as QDate&apos;s format writes it (&quot;d MMM yyyy&quot;: 15 Jan 2024).
----------
A day in the fetch&apos;s log, as QDate&apos;s format writes it (&quot;d MMM yyyy&quot;: 15 Jan 2024).</extracomment>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Au</translation>
    </message>
    <message>
        <source>Only days not &amp;imported yet</source>
        <translation>Seulement les jours non encore &amp;importés</translation>
    </message>
    <message>
        <source>Every day the store still keeps (365) whose sales were not imported</source>
        <translation>Chaque jour que le store conserve encore (365) dont les ventes n’ont pas été importées</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>One line per day of the range: waiting, fetched, or why not</source>
        <translation>Une ligne par jour de la période&#xa0;: en attente, récupéré, ou pourquoi pas</translation>
    </message>
    <message>
        <source>The first day comes after the last.</source>
        <translation>Le premier jour vient après le dernier.</translation>
    </message>
    <message>
        <source>Nothing fetched: which days were imported could not be read: %1</source>
        <translation>Rien de récupéré&#xa0;: impossible de lire quels jours ont été importés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Every day of the range is imported.</source>
        <translation>Chaque jour de la période est déjà importé.</translation>
    </message>
    <message>
        <source>no daily report for %1 (yet)</source>
        <translation>pas (encore) de rapport quotidien pour %1</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) could not be fetched.</source>
        <translation>
            <numerusform>%n jour n’a pas pu être récupéré.</numerusform>
            <numerusform>%n jours n’ont pas pu être récupérés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportListModel</name>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Octets</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lu</translation>
    </message>
    <message>
        <source>Cut short</source>
        <translation>Interrompu</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>Non lu</translation>
    </message>
    <message>
        <source>Already imported</source>
        <translation>Déjà importé</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>√ read, ✗ cut short, ∄ not read, = already imported</source>
        <translation>√ lu, ✗ interrompu, ∄ non lu, = déjà importé</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>ImportListText</name>
    <message>
        <source>no file was named</source>
        <translation>aucun fichier indiqué</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>not a gzip archive</source>
        <translation>pas une archive gzip</translation>
    </message>
    <message>
        <source>not a financial report (subscription layout)</source>
        <translation>pas un rapport financier (format des abonnements)</translation>
    </message>
    <message>
        <source>a finance detail report without its header line (Transaction Date, Apple Identifier, SKU, Quantity, Partner Share, Partner Share Currency)</source>
        <translation>un rapport financier détaillé sans sa ligne d’en-tête (Transaction Date, Apple Identifier, SKU, Quantity, Partner Share, Partner Share Currency)</translation>
    </message>
    <message>
        <source>1 row stored before the connection was lost</source>
        <translation>1 ligne enregistrée avant la perte de la connexion</translation>
    </message>
    <message>
        <source>%1 rows stored before the connection was lost</source>
        <translation>%1 lignes enregistrées avant la perte de la connexion</translation>
    </message>
    <message>
        <source>; 1 more may be stored</source>
        <translation>&#xa0;; 1 de plus peut-être aussi</translation>
    </message>
    <message>
        <source>1 row stored before the import was stopped</source>
        <translation>1 ligne enregistrée avant l’arrêt de l’import</translation>
    </message>
    <message>
        <source>%1 rows stored before the import was stopped</source>
        <translation>%1 lignes enregistrées avant l’arrêt de l’import</translation>
    </message>
    <message>
        <source>1 row stored before the file broke off: %1</source>
        <translation>1 ligne enregistrée avant l’interruption du fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 rows stored before the file broke off: %2</source>
        <translation>%1 lignes enregistrées avant l’interruption du fichier&#xa0;: %2</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 ligne</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>%1 of 1 row; %2 rejected by the server</source>
        <translation>%1 sur 1 ligne&#xa0;; %2 refusée par le serveur</translation>
    </message>
    <message>
        <source>%1 of %2 rows; %3 rejected by the server</source>
        <translation>%1 sur %2 lignes&#xa0;; %3 refusées par le serveur</translation>
    </message>
    <message>
        <source>not imported</source>
        <translation>non importé</translation>
    </message>
    <message>
        <source>already imported</source>
        <translation>déjà importé</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>0 rows; being imported by another run</source>
        <translation>0 ligne&#xa0;; en cours d’import par une autre exécution</translation>
    </message>
    <message>
        <source>0 rows; already imported on %1</source>
        <translation>0 ligne&#xa0;; déjà importé le %1</translation>
    </message>
    <message>
        <source>a Sales and Trends report without the columns its rows need (SKU, Units, Developer Proceeds, Begin Date, End Date)</source>
        <translation>un rapport Sales and Trends sans les colonnes dont ses lignes ont besoin (SKU, Units, Developer Proceeds, Begin Date, End Date)</translation>
    </message>
    <message>
        <source>%1 (sales)</source>
        <translation>%1 (ventes)</translation>
    </message>
    <message>
        <source>%1 (sales: estimates)</source>
        <translation>%1 (ventes&#xa0;: estimations)</translation>
    </message>
</context>
<context>
    <name>ImporterController</name>
    <message>
        <source>%1: not a financial report (subscription layout)</source>
        <translation>%1&#xa0;: pas un rapport financier (format abonnements)</translation>
    </message>
    <message>
        <source>%1: not a report file (not .txt or .txt.gz)</source>
        <translation>%1&#xa0;: pas un fichier de rapport (ni .txt ni .txt.gz)</translation>
    </message>
    <message>
        <source>Connection to %1 lost: %2 (the next Calculate connects again)</source>
        <translation>Connexion à %1 perdue&#xa0;: %2 (Calculer rétablira la connexion)</translation>
    </message>
    <message>
        <source>Connected to %1 as %2 · %3</source>
        <translation>Connecté à %1 en tant que %2 · %3</translation>
    </message>
    <message>
        <source>Not connected: %1</source>
        <translation>Non connecté&#xa0;: %1</translation>
    </message>
    <message>
        <source>start-up did not reach the server</source>
        <translation>le démarrage n’a pas atteint le serveur</translation>
    </message>
    <message>
        <source>No application opens the SQL log: it is %1</source>
        <translation>Aucune application n’ouvre le journal SQL&#xa0;: il se trouve à %1</translation>
    </message>
    <message>
        <source>no connection was tried</source>
        <translation>aucune connexion n’a été tentée</translation>
    </message>
    <message>
        <source>Start-up stopped: the SQL log %1 could not be opened.</source>
        <translation>Démarrage interrompu&#xa0;: le journal SQL %1 n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Start-up stopped: the Documents folder&apos;s path is too long for the SQL log.</source>
        <translation>Démarrage interrompu&#xa0;: le chemin du dossier Documents est trop long pour le journal SQL.</translation>
    </message>
    <message>
        <source>Start-up stopped: the currency table could not be filled.</source>
        <translation>Démarrage interrompu&#xa0;: la table des devises n’a pas pu être remplie.</translation>
    </message>
    <message>
        <source>Import Payment Rates</source>
        <translation>Importer les taux de paiement</translation>
    </message>
    <message>
        <source>Payment rates (*.csv *.txt);;All files (*)</source>
        <translation>Taux de paiement (*.csv *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Add Reports</source>
        <translation>Ajouter des rapports</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>The database could not be reached, so nothing was imported.

%1</source>
        <translation>La base de données n’a pas pu être jointe, rien n’a donc été importé.

%1</translation>
    </message>
    <message>
        <source>Fetch Reports</source>
        <translation>Récupérer les rapports</translation>
    </message>
    <message>
        <source>The reports were saved but not imported: there is no database to import them into.

%1</source>
        <translation>Les rapports ont été enregistrés mais pas importés&#xa0;: il n’y a aucune base de données où les importer.

%1</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Calculer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stopping after the row in flight…</source>
        <translation>Arrêt après la ligne en cours…</translation>
    </message>
    <message>
        <source>Pricing the revenue rows
%1 of %2 files done</source>
        <translation>Valorisation des lignes de revenus
%1 fichiers traités sur %2</translation>
    </message>
    <message>
        <source>Import problems</source>
        <translation>Problèmes d’import</translation>
    </message>
    <message>
        <source>&amp;Fetch Reports…</source>
        <translation>Récu&amp;pérer les rapports…</translation>
    </message>
    <message>
        <source>&amp;Clear Menu</source>
        <translation>&amp;Effacer le menu</translation>
    </message>
    <message>
        <source>First Run</source>
        <translation>Premier lancement</translation>
    </message>
    <message>
        <source>Please verify setting</source>
        <translation>Veuillez vérifier les réglages</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning:DB not open: Proceed anyway?</source>
        <translation>Attention&#xa0;: base de données non ouverte&#xa0;: continuer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Attention&#xa0;:</translation>
    </message>
    <message>
        <source>cannot fill Currency Table: go on?</source>
        <translation>impossible de remplir la table des devises&#xa0;: continuer&#xa0;?</translation>
    </message>
    <message>
        <source>The currency table held no rates: the default rates were stored.</source>
        <translation>La table des devises ne contenait aucun taux&#xa0;: les taux par défaut ont été enregistrés.</translation>
    </message>
    <message>
        <source>Drop %1 revenue rows and %2 exchange rates and start empty?</source>
        <translation>Supprimer %1 lignes de revenus et %2 taux de change et repartir de zéro&#xa0;?</translation>
    </message>
    <message>
        <source>Keep amounts exact to the cent: convert %1 revenue rows (about %2 s)?</source>
        <translation>Garder les montants exacts au centime&#xa0;: convertir %1 lignes de revenus (environ %2 s)&#xa0;?</translation>
    </message>
    <message>
        <source>The amounts and exchange rates of this database are kept in single precision (0.70 as 0.69999998). Converting rounds each to the decimals it was written with, so nothing is lost. Until then the totals round them before pricing.</source>
        <translation>Les montants et les taux de change de cette base sont gardés en simple précision (0,70 devient 0,69999998). La conversion arrondit chacun aux décimales avec lesquelles il a été écrit&#xa0;: rien n’est perdu. D’ici là, les totaux les arrondissent avant de les valoriser.</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>The amounts could not be converted</source>
        <translation>Les montants n’ont pas pu être convertis</translation>
    </message>
    <message>
        <source>Amounts and rates are kept exact to the cent now.</source>
        <translation>Les montants et les taux sont désormais exacts au centime.</translation>
    </message>
    <message>
        <source>Drop %1 revenue rows and start empty?</source>
        <translation>Supprimer %1 lignes de revenus et repartir de zéro&#xa0;?</translation>
    </message>
    <message>
        <source>Drop %1 exchange rates and start empty?</source>
        <translation>Supprimer %1 taux de change et repartir de zéro&#xa0;?</translation>
    </message>
    <message>
        <source>The settings ask for the tables to be created afresh at this start. Keep leaves them as they are. Either way the switches are then turned off in the settings.</source>
        <translation>Les réglages demandent de recréer les tables à ce démarrage. Conserver les laisse telles quelles. Dans les deux cas, les options sont ensuite désactivées dans les réglages.</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>The database could not be reached.

%1</source>
        <translation>La base de données n’a pas pu être jointe.

%1</translation>
    </message>
    <message>
        <source>Drop report files here</source>
        <translation>Déposez ici des fichiers de rapports</translation>
    </message>
    <message>
        <source>Reports (*.txt *.TXT *.txt.gz *.TXT.GZ);;All files (*)</source>
        <translation>Rapports (*.txt *.TXT *.txt.gz *.TXT.GZ);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Import the listed reports again?</source>
        <translation>Importer à nouveau les rapports de la liste&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%n of the listed reports were imported in this session (marked √). Importing them again stores their revenue a second time. Only Recalculate prices the stored rows and shows the totals without importing.</source>
        <translation>
            <numerusform>%n des rapports de la liste a été importé dans cette session (marqué √). L’importer à nouveau enregistre ses revenus une seconde fois. «&#xa0;Recalculer seulement&#xa0;» valorise les lignes enregistrées et affiche les totaux sans rien importer.</numerusform>
            <numerusform>%n des rapports de la liste ont été importés dans cette session (marqués √). Les importer à nouveau enregistre leurs revenus une seconde fois. «&#xa0;Recalculer seulement&#xa0;» valorise les lignes enregistrées et affiche les totaux sans rien importer.</numerusform>
        </translation>
    </message>
    <message>
        <source>Import Again</source>
        <translation>Importer à nouveau</translation>
    </message>
    <message>
        <source>Only Recalculate</source>
        <translation>Recalculer seulement</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Pricing the revenue rows</source>
        <translation>Valorisation des lignes de revenus</translation>
    </message>
    <message>
        <source>Set Up…</source>
        <translation>Configurer…</translation>
    </message>
    <message>
        <source>Choose where the revenue is kept, then connect</source>
        <translation>Choisir où les revenus sont conservés, puis se connecter</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Réglages…</translation>
    </message>
    <message>
        <source>Set the server, then connect</source>
        <translation>Définir le serveur, puis se connecter</translation>
    </message>
    <message>
        <source>Connection to the private database lost: %1 (the next Calculate connects again)</source>
        <translation>Connexion à la base de données privée perdue&#xa0;: %1 (Calculer rétablira la connexion)</translation>
    </message>
    <message>
        <source>Connected to the private database · %1</source>
        <translation>Connecté à la base de données privée · %1</translation>
    </message>
    <message>
        <source>Pricing by month takes effect at the next start.</source>
        <translation>La valorisation par mois s’applique au prochain démarrage.</translation>
    </message>
    <message>
        <source>The private database on this computer could not be opened.</source>
        <translation>La base de données privée de cet ordinateur n’a pas pu être ouverte.</translation>
    </message>
    <message>
        <source>Set a server in Settings, or try again.</source>
        <translation>Définissez un serveur dans les Réglages ou réessayez.</translation>
    </message>
    <message>
        <source>No MySQL or MariaDB server answers at %1.</source>
        <translation>Aucun serveur MySQL ou MariaDB ne répond à %1.</translation>
    </message>
    <message>
        <source>Use a private database, or set a server in Settings.</source>
        <translation>Utilisez une base de données privée ou définissez un serveur dans les Réglages.</translation>
    </message>
    <message>
        <source>No computer is known by the name %1.</source>
        <translation>Aucun ordinateur ne porte le nom %1.</translation>
    </message>
    <message>
        <source>Check the server&apos;s name in Settings, or use a private database.</source>
        <translation>Vérifiez le nom du serveur dans les Réglages ou utilisez une base de données privée.</translation>
    </message>
    <message>
        <source>The server at %1 refused the user %2: the user name or password is wrong.</source>
        <translation>Le serveur %1 a refusé l’utilisateur %2&#xa0;: le nom d’utilisateur ou le mot de passe est erroné.</translation>
    </message>
    <message>
        <source>Set them in Settings, or use a private database.</source>
        <translation>Corrigez-les dans les Réglages ou utilisez une base de données privée.</translation>
    </message>
    <message>
        <source>The certificate of the server at %1 was not accepted.</source>
        <translation>Le certificat du serveur %1 n’a pas été accepté.</translation>
    </message>
    <message>
        <source>Check the certificate authority in Settings, or use a private database.</source>
        <translation>Vérifiez l’autorité de certification dans les Réglages ou utilisez une base de données privée.</translation>
    </message>
    <message>
        <source>The server at %1 offers no encryption, which the settings ask for.</source>
        <translation>Le serveur %1 ne propose pas le chiffrement que demandent les réglages.</translation>
    </message>
    <message>
        <source>Set a server that does in Settings, or use a private database.</source>
        <translation>Définissez dans les Réglages un serveur qui le propose ou utilisez une base de données privée.</translation>
    </message>
    <message>
        <source>The server at %1 could not be reached.</source>
        <translation>Le serveur %1 est injoignable.</translation>
    </message>
    <message>
        <source>Check it in Settings, or use a private database.</source>
        <translation>Vérifiez-le dans les Réglages ou utilisez une base de données privée.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>What failed, then what the user can do: two sentences.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Reading %1 (%2 of %3 files done)</source>
        <translation>Lecture de %1 (%2 fichiers traités sur %3)</translation>
    </message>
    <message>
        <source>Stored: %1 rows</source>
        <translation>Enregistrées&#xa0;: %1 lignes</translation>
    </message>
    <message>
        <source>%1 rows a second</source>
        <translation>%1 lignes par seconde</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>Environ %1 s restantes</translation>
    </message>
    <message>
        <source>About %1 min left</source>
        <translation>Environ %1 min restantes</translation>
    </message>
    <message>
        <source>About %1 h %2 min left</source>
        <translation>Environ %1 h %2 min restantes</translation>
    </message>
</context>
<context>
    <name>LeftOutText</name>
    <message>
        <source>no currency</source>
        <translation>sans devise</translation>
    </message>
    <message>
        <source>1 row in %1</source>
        <translation>1 ligne en %1</translation>
    </message>
    <message>
        <source>%1 rows in %2</source>
        <translation>%1 lignes en %2</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>Not in the totals: %1 (no exchange rate)</source>
        <translation>Hors des totaux&#xa0;: %1 (pas de taux de change)</translation>
    </message>
    <message>
        <source>(no currency)</source>
        <translation>(sans devise)</translation>
    </message>
    <message>
        <source>1 row without an exchange rate is not included: %1.</source>
        <translation>1 ligne sans taux de change n’est pas incluse&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 rows without an exchange rate are not included: %2.</source>
        <translation>%1 lignes sans taux de change ne sont pas incluses&#xa0;: %2.</translation>
    </message>
    <message>
        <source>1 row without a start date is not included.</source>
        <translation>1 ligne sans date de début n’est pas incluse.</translation>
    </message>
    <message>
        <source>%1 rows without a start date are not included.</source>
        <translation>%1 lignes sans date de début ne sont pas incluses.</translation>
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
        <translation>Déposez ici des fichiers de rapports ou des dossiers</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Calculer</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Fe&amp;nêtre</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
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
        <translation>&amp;Ajouter des rapports…</translation>
    </message>
    <message>
        <source>Add Fol&amp;der…</source>
        <translation>Ajouter un &amp;dossier…</translation>
    </message>
    <message>
        <source>C&amp;lear List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Calculer</translation>
    </message>
    <message>
        <source>&amp;Import Payment Rates…</source>
        <translation>&amp;Importer les taux de paiement…</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Réglages…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Exchange Rates</source>
        <translation>&amp;Taux de change</translation>
    </message>
    <message>
        <source>&amp;Export Results…</source>
        <translation>&amp;Exporter les résultats…</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Résultats</translation>
    </message>
    <message>
        <source>Re&amp;venue</source>
        <translation>Re&amp;venus</translation>
    </message>
    <message>
        <source>&amp;About Revenue Importer</source>
        <translation>&amp;À propos de Revenue Importer</translation>
    </message>
    <message>
        <source>Import list</source>
        <translation>Liste d’import</translation>
    </message>
    <message>
        <source>The report files the next Calculate imports. Drop report files or folders here, or add them with File, Add Reports or Add Folder.</source>
        <translation>Les fichiers de rapports que Calculer importera. Déposez ici des fichiers de rapports ou des dossiers, ou ajoutez-les avec Fichier, Ajouter des rapports ou Ajouter un dossier.</translation>
    </message>
    <message>
        <source>&amp;Open Recent</source>
        <translation>Ouvrir un élément réce&amp;nt</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Take the selected files off the import list</source>
        <translation>Retirer de la liste d’import les fichiers sélectionnés</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Recalculate</source>
        <translation>Recalc&amp;uler</translation>
    </message>
    <message>
        <source>Price the stored revenue rows and show the totals, without importing</source>
        <translation>Valoriser les lignes de revenus enregistrées et afficher les totaux, sans importer</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>Se c&amp;onnecter</translation>
    </message>
    <message>
        <source>Connect to the database server of the settings</source>
        <translation>Se connecter au serveur de base de données des réglages</translation>
    </message>
    <message>
        <source>Add Reports…</source>
        <translation>Ajouter des rapports…</translation>
    </message>
    <message>
        <source>Choose report files to list for import</source>
        <translation>Choisir les fichiers de rapport à importer</translation>
    </message>
    <message>
        <source>Add Reports</source>
        <translation>Ajouter des rapports</translation>
    </message>
    <message>
        <source>Fetch Reports…</source>
        <translation>Récupérer les rapports…</translation>
    </message>
    <message>
        <source>Fetch financial reports from the store and import them</source>
        <translation>Récupérer les rapports financiers du store et les importer</translation>
    </message>
    <message>
        <source>Fetch Reports</source>
        <translation>Récupérer les rapports</translation>
    </message>
    <message>
        <source>&amp;Move to a Server…</source>
        <translation>&amp;Déplacer vers un serveur…</translation>
    </message>
    <message>
        <source>Copy the revenue database to a MySQL or MariaDB server and use that server from now on</source>
        <translation>Copier la base des revenus sur un serveur MySQL ou MariaDB et utiliser désormais ce serveur</translation>
    </message>
    <message>
        <source>Set &amp;Up…</source>
        <translation>&amp;Configurer…</translation>
    </message>
    <message>
        <source>Choose where the revenue is kept and how reports are imported</source>
        <translation>Choisir où les revenus sont conservés et comment les rapports sont importés</translation>
    </message>
    <message>
        <source>&amp;Daily</source>
        <translation>Ventes du &amp;jour</translation>
    </message>
    <message>
        <source>Units and estimated proceeds by day from the store&apos;s daily reports</source>
        <translation>Unités et produits estimés par jour d&apos;après les rapports quotidiens du Store</translation>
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
        <translation>Taux de référence de la BCE, moyenne du mois</translation>
    </message>
    <message>
        <source>Payment rate</source>
        <translation>Taux de paiement</translation>
    </message>
    <message>
        <source>Typed by hand</source>
        <translation>Saisi à la main</translation>
    </message>
    <message>
        <source>the currency table</source>
        <translation>la table des devises</translation>
    </message>
    <message>
        <source>Typed by hand, not saved yet</source>
        <translation>Saisi à la main, pas encore enregistré</translation>
    </message>
    <message>
        <source>no rate for this month</source>
        <translation>aucun taux pour ce mois</translation>
    </message>
    <message>
        <source>no rate for this month: priced at %1 (%2, %3)</source>
        <translation>aucun taux pour ce mois&#xa0;: valorisé à %1 (%2, %3)</translation>
    </message>
    <message>
        <source>%1 per unit of %2</source>
        <translation>%1 par unité de %2</translation>
    </message>
    <message>
        <source>the base currency</source>
        <translation>la devise de base</translation>
    </message>
</context>
<context>
    <name>MonthlyTableModel</name>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>MoveController</name>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>The settings can only hold ASCII characters.</source>
        <translation>Les réglages ne peuvent contenir que des caractères ASCII.</translation>
    </message>
    <message>
        <source>Name the MySQL or MariaDB server to move the data to.</source>
        <translation>Indiquez le serveur MySQL ou MariaDB vers lequel déplacer les données.</translation>
    </message>
    <message>
        <source>The server cannot be used: %1. Write it as host, host:port or [IPv6 address]:port.</source>
        <translation>Le serveur ne peut pas être utilisé&#xa0;: %1. Écrivez-le sous la forme hôte, hôte:port ou [adresse IPv6]:port.</translation>
    </message>
    <message>
        <source>The CA file cannot be read: %1</source>
        <translation>Le fichier CA ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Move to a Server</source>
        <translation>Déplacer vers un serveur</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Your private database is kept until you delete it: %1</source>
        <translation>Votre base privée est conservée jusqu’à ce que vous la supprimiez&#xa0;: %1</translation>
    </message>
    <message>
        <source>The data on %1 stays there until you delete it.</source>
        <translation>Les données sur %1 y restent jusqu’à ce que vous les supprimiez.</translation>
    </message>
    <message>
        <source>Moved to %1</source>
        <translation>Déplacé vers %1</translation>
    </message>
    <message>
        <source>Copied %1 tables, %2 rows to %3; the settings now use it.</source>
        <translation>%1 tables et %2 lignes copiées vers %3&#xa0;; les réglages l’utilisent désormais.</translation>
    </message>
    <message>
        <source>The empty tables %1 there were made afresh.</source>
        <translation>Les tables vides %1 y ont été recréées.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Arrêt en cours…</translation>
    </message>
    <message>
        <source>Copying %1 (table %2 of %3): %4 of %5 rows</source>
        <translation>Copie de %1 (table %2 sur %3)&#xa0;: %4 lignes sur %5</translation>
    </message>
    <message>
        <source>%1 already holds revenue data</source>
        <translation>%1 contient déjà des données de revenus</translation>
    </message>
    <message>
        <source>Its tables %1 hold rows. Nothing was copied. Choose another server, or empty these tables there first.</source>
        <translation>Ses tables %1 contiennent des lignes. Rien n’a été copié. Choisissez un autre serveur, ou videz d’abord ces tables sur celui-ci.</translation>
    </message>
    <message>
        <source>%1 is where the data is now</source>
        <translation>Les données sont déjà sur %1</translation>
    </message>
    <message>
        <source>Nothing was copied. Choose another server.</source>
        <translation>Rien n’a été copié. Choisissez un autre serveur.</translation>
    </message>
    <message>
        <source>The data could not be read</source>
        <translation>Les données n’ont pas pu être lues</translation>
    </message>
    <message>
        <source>Table %1: %2</source>
        <translation>Table %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The copy to %1 failed</source>
        <translation>La copie vers %1 a échoué</translation>
    </message>
    <message>
        <source>The copy to %1 is not whole</source>
        <translation>La copie vers %1 est incomplète</translation>
    </message>
    <message>
        <source>The table %1 holds %2 rows here and %3 there.</source>
        <translation>La table %1 contient %2 lignes ici et %3 là-bas.</translation>
    </message>
    <message>
        <source>The move was stopped</source>
        <translation>Le déplacement a été arrêté</translation>
    </message>
    <message>
        <source>The settings are unchanged.</source>
        <translation>Les réglages sont inchangés.</translation>
    </message>
    <message>
        <source>%1 now holds part of a copy: delete the database %2 there before moving to it again.</source>
        <translation>%1 contient maintenant une copie partielle&#xa0;: supprimez-y la base %2 avant de vous y déplacer à nouveau.</translation>
    </message>
</context>
<context>
    <name>MoveToServer</name>
    <message>
        <source>Move to a Server</source>
        <translation>Déplacer vers un serveur</translation>
    </message>
    <message>
        <source>Copies every table of your revenue database to a MySQL or MariaDB server, checks the rows on both sides, then uses that server from now on. The data here stays until you delete it.</source>
        <translation>Copie chaque table de votre base des revenus sur un serveur MySQL ou MariaDB, vérifie les lignes des deux côtés, puis utilise désormais ce serveur. Les données d’ici restent jusqu’à ce que vous les supprimiez.</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serveur&#xa0;:</translation>
    </message>
    <message>
        <source>db.example.com, host:port or [IPv6 address]:port</source>
        <translation>db.example.com, hôte:port ou [adresse IPv6]:port</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>&amp;Chiffrer la connexion (TLS)</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>Exige TLS et vérifie le certificat et le nom du serveur&#xa0;; sans TLS, la connexion échoue.</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>&amp;Fichier CA&#xa0;:</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>les autorités de confiance du système</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>Le fichier PEM de l’autorité qui a signé le certificat du serveur.</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>C&amp;hoisir…</translation>
    </message>
</context>
<context>
    <name>PeriodPicker</name>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>The months shown: every month, a period counted from today&apos;s month, or a range of months</source>
        <translation>Les mois affichés&#xa0;: tous, une période comptée à partir du mois en cours ou une plage de mois</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Ce mois-ci</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Mois dernier</translation>
    </message>
    <message>
        <source>This quarter</source>
        <translation>Ce trimestre</translation>
    </message>
    <message>
        <source>Year to date</source>
        <translation>Année en cours</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>12 derniers mois</translation>
    </message>
    <message>
        <source>Range…</source>
        <translation>Période…</translation>
    </message>
    <message>
        <source>First month of the range</source>
        <translation>Premier mois de la plage</translation>
    </message>
    <message>
        <source>Last month of the range</source>
        <translation>Dernier mois de la plage</translation>
    </message>
</context>
<context>
    <name>Prefs</name>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serveur&#xa0;:</translation>
    </message>
    <message>
        <source>localhost, host:port or [IPv6 address]:port</source>
        <translation>localhost, hôte:port ou [adresse IPv6]:port</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>Exige TLS et vérifie le certificat et le nom du serveur&#xa0;; sans TLS, la connexion échoue.</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>&amp;Fichier de l’AC&#xa0;:</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>les autorités de confiance du système</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>Le fichier PEM de l’autorité qui a signé le certificat du serveur.</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>C&amp;hoisir…</translation>
    </message>
    <message>
        <source>A report is stored whole or not at all, also when the connection is lost or the import is stopped.</source>
        <translation>Un rapport est enregistré en entier ou pas du tout, même si la connexion est perdue ou l’import arrêté.</translation>
    </message>
    <message>
        <source>A report whose bytes were imported before is not read again. A corrected report is imported.</source>
        <translation>Un rapport dont les octets ont déjà été importés n’est pas relu. Un rapport corrigé est importé.</translation>
    </message>
    <message>
        <source>A revenues table created afresh keeps text SKUs and ten-digit Apple identifiers as the store writes them. An existing table is never changed.</source>
        <translation>Une table des revenus créée à neuf garde les SKU textuels et les identifiants Apple à dix chiffres tels que le store les écrit. Une table existante n’est jamais modifiée.</translation>
    </message>
    <message>
        <source>Rates per month (ECB, payment or typed) in the base currency, kept in monthly_rates.</source>
        <translation>Taux par mois (BCE, paiement ou saisis) dans la devise de base, gardés dans monthly_rates.</translation>
    </message>
    <message>
        <source>&amp;Base currency:</source>
        <translation>Devise de &amp;base&#xa0;:</translation>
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
        <translation>ID d’émetteur&#xa0;:</translation>
    </message>
    <message>
        <source>The issuer ID of the team&apos;s API keys (Users and Access, Integrations).</source>
        <translation>L’ID d’émetteur des clés API de l’équipe (Utilisateurs et accès, Intégrations).</translation>
    </message>
    <message>
        <source>Key ID:</source>
        <translation>ID de clé&#xa0;:</translation>
    </message>
    <message>
        <source>The ID of the team key (not an individual key) that may read finance reports.</source>
        <translation>L’ID de la clé d’équipe (pas une clé individuelle) autorisée à lire les rapports financiers.</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Clé&#xa0;:</translation>
    </message>
    <message>
        <source>No key in the keyring</source>
        <translation>Aucune clé dans le trousseau</translation>
    </message>
    <message>
        <source>The vendor number on your reports, such as 80012345.</source>
        <translation>Le numéro de fournisseur de vos rapports, par exemple 80012345.</translation>
    </message>
    <message>
        <source>https://api.appstoreconnect.apple.com</source>
        <translation>https://api.appstoreconnect.apple.com</translation>
    </message>
    <message>
        <source>The store&apos;s API address. http:// only for a server on this machine.</source>
        <translation>L’adresse de l’API du store. http:// seulement pour un serveur sur cette machine.</translation>
    </message>
    <message>
        <source>Reports folder:</source>
        <translation>Dossier des rapports&#xa0;:</translation>
    </message>
    <message>
        <source>~/Documents/Reports</source>
        <translation>~/Documents/Reports</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Key file:</source>
        <translation>Fichier de clé&#xa0;:</translation>
    </message>
    <message>
        <source>none: the key in the keyring</source>
        <translation>aucun&#xa0;: la clé du trousseau</translation>
    </message>
    <message>
        <source>For scheduled jobs: a .p8 file used instead of the keyring&apos;s key. Only you may read it (chmod 600).</source>
        <translation>Pour les tâches planifiées&#xa0;: un fichier .p8 utilisé à la place de la clé du trousseau. Vous seul devez pouvoir le lire (chmod 600).</translation>
    </message>
    <message>
        <source>A changed server, user, password or encryption connects at once; the two table switches, the identifier form and pricing by month take effect at the next start.</source>
        <translation>Un serveur, un utilisateur, un mot de passe ou un chiffrement modifié se connecte aussitôt&#xa0;; les deux options de table, la forme des identifiants et la valorisation par mois prennent effet au prochain démarrage.</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>&amp;Chiffrer la connexion (TLS)</translation>
    </message>
    <message>
        <source>Create the &amp;revenues table afresh at start (deletes all revenue rows)</source>
        <translation>Créer la table des &amp;revenus à neuf au démarrage (supprime toutes les lignes de revenus)</translation>
    </message>
    <message>
        <source>Create the currency &amp;table afresh at start (default rates)</source>
        <translation>Créer la table des devises à neuf au démarrage (&amp;taux par défaut)</translation>
    </message>
    <message>
        <source>Open the SQL &amp;log after importing</source>
        <translation>Ouvrir le &amp;journal SQL après l’import</translation>
    </message>
    <message>
        <source>&amp;Import each report as one transaction</source>
        <translation>&amp;Importer chaque rapport en une transaction</translation>
    </message>
    <message>
        <source>S&amp;kip reports that were already imported</source>
        <translation>Ignorer les rapports &amp;déjà importés</translation>
    </message>
    <message>
        <source>Store product i&amp;dentifiers as text</source>
        <translation>Garder les identifiants de produit en te&amp;xte</translation>
    </message>
    <message>
        <source>Price each row at the rate of its &amp;month</source>
        <translation>Valoriser chaque &amp;ligne au taux de son mois</translation>
    </message>
    <message>
        <source>Choose .p&amp;8…</source>
        <translation>Choisir .p&amp;8…</translation>
    </message>
    <message>
        <source>&amp;Vendor number:</source>
        <translation>&amp;Numéro de fournisseur&#xa0;:</translation>
    </message>
    <message>
        <source>Store &amp;API:</source>
        <translation>API du stor&amp;e&#xa0;:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de données&#xa0;:</translation>
    </message>
    <message>
        <source>A private database &amp;on this computer</source>
        <translation>Une base de données privée sur cet &amp;ordinateur</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer. User and password are not needed.</source>
        <translation>MariaDB pour vous seul, ses données dans votre dossier personnel, inaccessible aux autres utilisateurs et aux autres ordinateurs. Ni utilisateur ni mot de passe ne sont nécessaires.</translation>
    </message>
    <message>
        <source>A M&amp;ySQL or MariaDB server</source>
        <translation>Un serveur M&amp;ySQL ou MariaDB</translation>
    </message>
    <message>
        <source>Import lar&amp;ge reports in bulk</source>
        <translation>Importer les &amp;gros rapports en masse</translation>
    </message>
    <message>
        <source>A report&apos;s rows go to the server many at a time, each report in one transaction: a finance detail report of a million rows in seconds instead of a minute.</source>
        <translation>Les lignes d&apos;un rapport partent vers le serveur par milliers, chaque rapport en une transaction&#xa0;: un rapport financier détaillé d&apos;un million de lignes en quelques secondes au lieu d&apos;une minute.</translation>
    </message>
</context>
<context>
    <name>PrefsController</name>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The key could not be stored in the keyring. Choose it again once the keyring is unlocked.</source>
        <translation>La clé n’a pas pu être enregistrée dans le trousseau. Choisissez-la à nouveau une fois le trousseau déverrouillé.</translation>
    </message>
    <message>
        <source>The Store&apos;s Private Key</source>
        <translation>La clé privée du store</translation>
    </message>
    <message>
        <source>Private keys (*.p8 *.pem);;All files (*)</source>
        <translation>Clés privées (*.p8 *.pem);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The store&apos;s key is the .p8 file offered once when the key was made.</source>
        <translation>%1 ne peut pas être utilisé&#xa0;: %2. La clé du store est le fichier .p8 proposé une seule fois à la création de la clé.</translation>
    </message>
    <message>
        <source>Reports Folder</source>
        <translation>Dossier des rapports</translation>
    </message>
    <message>
        <source>The key file below is used</source>
        <translation>Le fichier de clé ci-dessous est utilisé</translation>
    </message>
    <message>
        <source>Chosen: stored in the keyring at OK</source>
        <translation>Choisie&#xa0;: enregistrée dans le trousseau à OK</translation>
    </message>
    <message>
        <source>In the keyring</source>
        <translation>Dans le trousseau</translation>
    </message>
    <message>
        <source>No key in the keyring</source>
        <translation>Aucune clé dans le trousseau</translation>
    </message>
    <message>
        <source>Certificate Authority</source>
        <translation>Autorité de certification</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Certificats (*.pem *.crt *.cer);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds characters that are not ASCII. The settings can only hold ASCII characters.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» contient des caractères qui ne sont pas ASCII. Les réglages ne peuvent contenir que des caractères ASCII.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2. Write the server as host, host:port or [IPv6 address]:port.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» ne peut pas être utilisé&#xa0;: %2. Écrivez le serveur sous la forme hôte, hôte:port ou [adresse IPv6]:port.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» ne peut pas être utilisé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Store API</source>
        <translation>API du store</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds a path longer than %2 characters.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» contient un chemin de plus de %2 caractères.</translation>
    </message>
    <message>
        <source>Reports folder</source>
        <translation>Dossier des rapports</translation>
    </message>
    <message>
        <source>Key file</source>
        <translation>Fichier de clé</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>Fichier de l’AC</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; names no file that can be read: %2</source>
        <translation>Le champ «&#xa0;%1&#xa0;» ne désigne aucun fichier lisible&#xa0;: %2</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; must be a currency code of three capital letters, such as USD or EUR.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» doit être un code de devise de trois lettres majuscules, comme USD ou EUR.</translation>
    </message>
    <message>
        <source>Base currency</source>
        <translation>Devise de base</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Issuer ID</source>
        <translation>ID d’émetteur</translation>
    </message>
    <message>
        <source>Key ID</source>
        <translation>ID de clé</translation>
    </message>
    <message>
        <source>Vendor number</source>
        <translation>Numéro de fournisseur</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer. User and password are not needed.</source>
        <translation>MariaDB pour vous seul, ses données dans votre dossier personnel, inaccessible aux autres utilisateurs et aux autres ordinateurs. Ni utilisateur ni mot de passe ne sont nécessaires.</translation>
    </message>
</context>
<context>
    <name>ProblemsText</name>
    <message>
        <source>The connection to the server was lost while importing %1: 1 row of it was stored before the loss. Later files were not imported, and the rows were not priced.</source>
        <translation>La connexion au serveur a été perdue pendant l’import de %1&#xa0;: 1 ligne en avait été enregistrée avant la perte. Les fichiers suivants n’ont pas été importés, et les lignes n’ont pas été valorisées.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while importing %1: %2 rows of it were stored before the loss. Later files were not imported, and the rows were not priced.</source>
        <translation>La connexion au serveur a été perdue pendant l’import de %1&#xa0;: %2 lignes en avaient été enregistrées avant la perte. Les fichiers suivants n’ont pas été importés, et les lignes n’ont pas été valorisées.</translation>
    </message>
    <message>
        <source> One more row may have been stored: the server&apos;s answer to it never came.</source>
        <translation> Une ligne de plus a peut-être été enregistrée&#xa0;: la réponse du serveur n’est jamais arrivée.</translation>
    </message>
    <message>
        <source>%1 files could not be read to their end; the first: %2 (%3).</source>
        <translation>%1 fichiers n’ont pas pu être lus jusqu’au bout&#xa0;; le premier&#xa0;: %2 (%3).</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): none of its rows were kept.</source>
        <translation>%1 n’a pas pu être lu jusqu’au bout (%2)&#xa0;: aucune de ses lignes n’a été gardée.</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): 1 row before that point was stored.</source>
        <translation>%1 n’a pas pu être lu jusqu’au bout (%2)&#xa0;: 1 ligne avant ce point a été enregistrée.</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): %3 rows before that point were stored.</source>
        <translation>%1 n’a pas pu être lu jusqu’au bout (%2)&#xa0;: %3 lignes avant ce point ont été enregistrées.</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 fichier</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>1 row in %1 was rejected by the server. The first error: %2</source>
        <translation>1 ligne dans %1 a été refusée par le serveur. La première erreur&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 rows in %2 were rejected by the server. The first error: %3</source>
        <translation>%1 lignes dans %2 ont été refusées par le serveur. La première erreur&#xa0;: %3</translation>
    </message>
    <message>
        <source>1 row has a text product identifier (such as %1) and is counted under 0. Turn on &quot;Store product identifiers as text&quot; and create the revenues table afresh to keep it.</source>
        <translation>1 ligne a un identifiant de produit en texte (comme %1) et est comptée sous 0. Activez «&#xa0;Garder les identifiants de produit en texte&#xa0;» et recréez la table des revenus pour la garder.</translation>
    </message>
    <message>
        <source>%1 rows have text product identifiers (such as %2) and are counted under 0. Turn on &quot;Store product identifiers as text&quot; and create the revenues table afresh to keep them.</source>
        <translation>%1 lignes ont des identifiants de produit en texte (comme %2) et sont comptées sous 0. Activez «&#xa0;Garder les identifiants de produit en texte&#xa0;» et recréez la table des revenus pour les garder.</translation>
    </message>
    <message>
        <source>The server refused the product titles of %1 (%2): its rows were stored, but results name its new products by identifier only.</source>
        <translation>Le serveur a refusé les titres des produits de %1 (%2)&#xa0;: ses lignes ont été enregistrées, mais les résultats ne nomment ses nouveaux produits que par leur identifiant.</translation>
    </message>
    <message>
        <source>The server refused the product titles of %1 files; the first: %2 (%3). Their rows were stored, but results name their new products by identifier only.</source>
        <translation>Le serveur a refusé les titres des produits de %1 fichiers&#xa0;; le premier&#xa0;: %2 (%3). Leurs lignes ont été enregistrées, mais les résultats ne nomment leurs nouveaux produits que par leur identifiant.</translation>
    </message>
    <message>
        <source>The SQL log could not be written (%1): statements the server accepted are missing from it.</source>
        <translation>Le journal SQL n’a pas pu être écrit (%1)&#xa0;: des instructions acceptées par le serveur y manquent.</translation>
    </message>
    <message>
        <source>The SQL log is %1.</source>
        <translation>Le journal SQL est %1.</translation>
    </message>
    <message>
        <source>%1: 1 row stored, the report says %2</source>
        <translation>%1&#xa0;: 1 ligne enregistrée, le rapport en indique %2</translation>
    </message>
    <message>
        <source>%1: %2 rows stored, the report says %3</source>
        <translation>%1&#xa0;: %2 lignes enregistrées, le rapport en indique %3</translation>
    </message>
    <message>
        <source>%1: 1 unit stored, the report says %2</source>
        <translation>%1&#xa0;: 1 unité enregistrée, le rapport en indique %2</translation>
    </message>
    <message>
        <source>%1: %2 units stored, the report says %3</source>
        <translation>%1&#xa0;: %2 unités enregistrées, le rapport en indique %3</translation>
    </message>
    <message>
        <source>%1: 1 unit stored for %2 in %3, the report says %4</source>
        <translation>%1&#xa0;: 1 unité enregistrée pour %2 en %3, le rapport en indique %4</translation>
    </message>
    <message>
        <source>%1: %2 units stored for %3 in %4, the report says %5</source>
        <translation>%1&#xa0;: %2 unités enregistrées pour %3 en %4, le rapport en indique %5</translation>
    </message>
    <message>
        <source>%1: a total amount of %2 stored, the report says %3</source>
        <translation>%1&#xa0;: un montant total de %2 enregistré, le rapport indique %3</translation>
    </message>
    <message>
        <source>%1: %2 %3 stored for %4, the report says %5</source>
        <translation>%1&#xa0;: %2 %3 enregistrés pour %4, le rapport indique %5</translation>
    </message>
    <message>
        <source>%1: the report&apos;s footer disagrees with its lines: %2 %3, its lines %4</source>
        <translation>%1&#xa0;: le pied du rapport contredit ses lignes&#xa0;: %2 %3, ses lignes %4</translation>
    </message>
    <message>
        <source>%1: the report&apos;s summary disagrees with its lines: %2 for %3 in %4 %5, its lines %6</source>
        <translation>%1&#xa0;: le récapitulatif du rapport contredit ses lignes&#xa0;: %2 pour %3 en %4 %5, ses lignes %6</translation>
    </message>
    <message>
        <source>%1: the report&apos;s lines disagree: Extended Partner Share sums to %2, Quantity × Partner Share to %3</source>
        <translation>%1&#xa0;: les lignes du rapport se contredisent&#xa0;: Extended Partner Share fait %2, Quantity × Partner Share %3</translation>
    </message>
    <message>
        <source>%1 is now stored twice (imported before on %2)</source>
        <translation>%1 est maintenant enregistré deux fois (déjà importé le %2)</translation>
    </message>
    <message>
        <source>1 regional report</source>
        <translation>1 rapport régional</translation>
    </message>
    <message>
        <source>%1 regional reports</source>
        <translation>%1 rapports régionaux</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>How a month and its year are written, as a QDate format: &quot;MMMM yyyy&quot; gives &quot;January 2024&quot;.</extracomment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>%1 is now stored twice: from %2</source>
        <translation>%1 est maintenant enregistré en double&#xa0;: depuis %2</translation>
    </message>
</context>
<context>
    <name>RateSourceText</name>
    <message>
        <source>payment</source>
        <translation>paiement</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>manuel</translation>
    </message>
    <message>
        <source>ECB</source>
        <translation>BCE</translation>
    </message>
    <message>
        <source>base</source>
        <translation>base</translation>
    </message>
    <message>
        <source>currency table</source>
        <translation>table des devises</translation>
    </message>
</context>
<context>
    <name>RateText</name>
    <message>
        <source>“%1” is not a number</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un nombre</translation>
    </message>
    <message>
        <source>a rate must be a finite number</source>
        <translation>un taux doit être un nombre fini</translation>
    </message>
    <message>
        <source>a rate must be more than 0</source>
        <translation>un taux doit être supérieur à 0</translation>
    </message>
</context>
<context>
    <name>ResultsController</name>
    <message>
        <source>Export Results</source>
        <translation>Exporter les résultats</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The results could not be exported.</source>
        <translation>Les résultats n’ont pas pu être exportés.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Total ($)</source>
        <translation>Total ($)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>A row per product: identifier, title, pieces and revenue. The total is in the table below it.</source>
        <translation>Une ligne par produit&#xa0;: identifiant, titre, quantité et revenus. Le total figure dans le tableau en dessous.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>The total of every product, whatever the filter shows</source>
        <translation>Le total de tous les produits, quel que soit le filtre</translation>
    </message>
    <message>
        <source>Filter results</source>
        <translation>Filtrer les résultats</translation>
    </message>
    <message>
        <source>Shows only the products whose identifier or title holds this text</source>
        <translation>N’affiche que les produits dont l’identifiant ou le titre contient ce texte</translation>
    </message>
    <message>
        <source>Filter by identifier or title</source>
        <translation>Filtrer par identifiant ou titre</translation>
    </message>
    <message>
        <source>not priced</source>
        <translation>non valorisé</translation>
    </message>
    <message>
        <source>not priced: no rate for these rows&apos; currency</source>
        <translation>non valorisé&#xa0;: aucun taux pour la devise de ces lignes</translation>
    </message>
    <message>
        <source>IDENTIFIER</source>
        <translation>IDENTIFIANT</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITRE</translation>
    </message>
    <message>
        <source>PIECES</source>
        <translation>LIGNES</translation>
    </message>
    <message>
        <source>TOT ($)</source>
        <translation>TOTAL ($)</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Effacer le filtre</translation>
    </message>
    <message>
        <source>TOT: </source>
        <translation>TOTAL&#xa0;: </translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>The revenue months whose totals are shown</source>
        <translation>Les mois de revenus dont les totaux sont affichés</translation>
    </message>
    <message>
        <source>The period&apos;s totals could not be read: %1</source>
        <translation>Les totaux de la période n’ont pas pu être lus&#xa0;: %1</translation>
    </message>
    <message>
        <source>Change against %1</source>
        <translation>Variation par rapport à %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n products: %2 · all: %3</source>
        <translation>
            <numerusform>%1 sur %n produit&#xa0;: %2 · tous&#xa0;: %3</numerusform>
            <numerusform>%1 sur %n produits&#xa0;: %2 · tous&#xa0;: %3</numerusform>
        </translation>
    </message>
    <message>
        <source>UNITS</source>
        <translation>UNITÉS</translation>
    </message>
    <message>
        <source>report rows</source>
        <translation>lignes de rapport</translation>
    </message>
    <message>
        <source>Units sold, refunds subtracted</source>
        <translation>Unités vendues, remboursements déduits</translation>
    </message>
    <message>
        <source>vs Prev.</source>
        <translation>Var. préc.</translation>
    </message>
    <message>
        <source>YoY</source>
        <translation>Var. N-1</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>TOT (%1)</source>
        <translation>TOTAL (%1)</translation>
    </message>
    <message>
        <source>Each app with its in-app purchases beneath it and their subtotal</source>
        <translation>Chaque app, ses achats intégrés en dessous et leur sous-total</translation>
    </message>
    <message>
        <source>The apps&apos; in-app purchases could not be read: %1</source>
        <translation>Impossible de lire les achats intégrés des apps&#xa0;: %1</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Sous-total</translation>
    </message>
</context>
<context>
    <name>ResultsWindow</name>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Group by &amp;App</source>
        <translation>&amp;Grouper par app</translation>
    </message>
</context>
<context>
    <name>RevenueController</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>All products</source>
        <translation>Tous les produits</translation>
    </message>
    <message>
        <source>The revenue rows could not be read.</source>
        <translation>Les lignes de revenus n’ont pas pu être lues.</translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation>Aucune ligne de revenus pour l’instant</translation>
    </message>
    <message>
        <source>product %1</source>
        <translation>produit %1</translation>
    </message>
    <message>
        <source>US dollars</source>
        <translation>dollars américains</translation>
    </message>
    <message>
        <source>Revenue by month, %1</source>
        <translation>Revenus par mois, %1</translation>
    </message>
    <message>
        <source>Revenue by year, %1</source>
        <translation>Revenus par année, %1</translation>
    </message>
    <message>
        <source>Revenue by quarter, %1</source>
        <translation>Revenus par trimestre, %1</translation>
    </message>
    <message>
        <source>%1
Product %2: %3</source>
        <translation>%1
Produit %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>Revenue by country, %1</source>
        <translation>Revenus par pays, %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Units by month</source>
        <translation>Unités par mois</translation>
    </message>
    <message>
        <source>%1
Product %2: %3 units</source>
        <translation>%1
Produit %2&#xa0;: %3 unités</translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation>Il n’y a aucun graphique à exporter.</translation>
    </message>
    <message>
        <source>Cannot draw the chart as %1.</source>
        <translation>Impossible de dessiner le graphique au format %1.</translation>
    </message>
    <message>
        <source>Export Table</source>
        <translation>Exporter le tableau</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The table was not exported</source>
        <translation>Le tableau n’a pas été exporté</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Exporter le graphique</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG image (*.svg)</source>
        <translation>Image PNG (*.png);;Image SVG (*.svg)</translation>
    </message>
    <message>
        <source>The chart was not exported</source>
        <translation>Le graphique n’a pas été exporté</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>At most %1 products are shown apart: uncheck one first.</source>
        <translation>Au plus %1 produits sont affichés séparément&#xa0;: décochez-en d’abord un.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>de %1 à %2</translation>
    </message>
    <message>
        <source>1 product</source>
        <translation>1 produit</translation>
    </message>
    <message>
        <source>%1 products, %2 of them apart and %3 as Other</source>
        <translation>%1 produits, dont %2 affichés séparément et %3 dans Autres</translation>
    </message>
    <message>
        <source>%1 products</source>
        <translation>%1 produits</translation>
    </message>
    <message>
        <source>Revenue by month: no revenue in the range</source>
        <translation>Revenus par mois&#xa0;: aucun revenu sur la période</translation>
    </message>
    <message>
        <source>Revenue by country: no revenue in the range</source>
        <translation>Revenus par pays&#xa0;: aucun revenu sur la période</translation>
    </message>
    <message>
        <source>Units by month: no units in the range</source>
        <translation>Unités par mois&#xa0;: aucune unité sur la période</translation>
    </message>
    <message>
        <source>Revenue by month, %1, %2, total %3 %4</source>
        <translation>Revenus par mois, %1, %2, total %3 %4</translation>
    </message>
    <message>
        <source>Revenue by year, %1, %2, total %3 %4</source>
        <translation>Revenus par année, %1, %2, total %3 %4</translation>
    </message>
    <message>
        <source>Revenue by quarter, %1, %2, total %3 %4</source>
        <translation>Revenus par trimestre, %1, %2, total %3 %4</translation>
    </message>
    <message>
        <source>Units by month, %1, %2, total %3 units</source>
        <translation>Unités par mois, %1, %2, total %3 unités</translation>
    </message>
    <message>
        <source>1 country</source>
        <translation>1 pays</translation>
    </message>
    <message>
        <source>%1 countries</source>
        <translation>%1 pays</translation>
    </message>
    <message>
        <source>%1 and others</source>
        <translation>%1 et d’autres</translation>
    </message>
    <message>
        <source>Revenue by country, %1, %2, the most from %3, total %4 %5</source>
        <translation>Revenus par pays, %1, %2, en tête&#xa0;: %3, total %4 %5</translation>
    </message>
    <message>
        <source>%1
%2 other products: %3</source>
        <translation>%1
%2 autres produits&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1
%2 other products: %3 units</source>
        <translation>%1
%2 autres produits&#xa0;: %3 unités</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2)&#xa0;: %3</translation>
    </message>
    <message>
        <source>Units by year</source>
        <translation>Unités par année</translation>
    </message>
    <message>
        <source>Units by quarter</source>
        <translation>Unités par trimestre</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Units by year, %1, %2, total %3 units</source>
        <translation>Unités par année, %1, %2, total %3 unités</translation>
    </message>
    <message>
        <source>Units by quarter, %1, %2, total %3 units</source>
        <translation>Unités par trimestre, %1, %2, total %3 unités</translation>
    </message>
    <message>
        <source>%1 Q%2</source>
        <extracomment>A quarter on a chart&apos;s axis: %1 the year, %2 the quarter&apos;s number (1 to 4).</extracomment>
        <translation>T%2 %1</translation>
    </message>
    <message>
        <source>No fiscal month has both daily sales and a financial report yet.</source>
        <translation>Aucun mois fiscal n’a encore à la fois des ventes quotidiennes et un rapport financier.</translation>
    </message>
    <message>
        <source>The estimates could not be read: %1</source>
        <translation>Impossible de lire les estimations&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>RevenueWindow</name>
    <message>
        <source>Revenue</source>
        <translation>Revenus</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Du&#xa0;:</translation>
    </message>
    <message>
        <source>The first month shown</source>
        <translation>Le premier mois affiché</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Au&#xa0;:</translation>
    </message>
    <message>
        <source>The last month shown</source>
        <translation>Le dernier mois affiché</translation>
    </message>
    <message>
        <source>&amp;Product:</source>
        <translation>&amp;Produit&#xa0;:</translation>
    </message>
    <message>
        <source>The product (vendor identifier) shown</source>
        <translation>Le produit (identifiant fournisseur) affiché</translation>
    </message>
    <message>
        <source>By &amp;Month</source>
        <translation>Par &amp;mois</translation>
    </message>
    <message>
        <source>By &amp;Country</source>
        <translation>Par pa&amp;ys</translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation>&amp;Unités</translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation>Aucune ligne de revenus pour l’instant</translation>
    </message>
    <message>
        <source>Save the month × product table shown as CSV</source>
        <translation>Enregistrer en CSV le tableau mois × produit affiché</translation>
    </message>
    <message>
        <source>Save the chart shown as PNG or SVG</source>
        <translation>Enregistrer le graphique affiché en PNG ou SVG</translation>
    </message>
    <message>
        <source>Export C&amp;hart…</source>
        <translation>Exporter le &amp;graphique…</translation>
    </message>
    <message>
        <source>Revenue by month chart</source>
        <translation>Graphique des revenus par mois</translation>
    </message>
    <message>
        <source>Revenue by country chart</source>
        <translation>Graphique des revenus par pays</translation>
    </message>
    <message>
        <source>Units by month chart</source>
        <translation>Graphique des unités par mois</translation>
    </message>
    <message>
        <source>T&amp;able</source>
        <translation>&amp;Tableau</translation>
    </message>
    <message>
        <source>Revenue by month and product</source>
        <translation>Revenus par mois et par produit</translation>
    </message>
    <message>
        <source>A row per month and a column per product, with totals</source>
        <translation>Une ligne par mois et une colonne par produit, avec les totaux</translation>
    </message>
    <message>
        <source>By Cu&amp;rrency</source>
        <translation>Par de&amp;vise</translation>
    </message>
    <message>
        <source>Revenue by currency</source>
        <translation>Revenus par devise</translation>
    </message>
    <message>
        <source>&amp;Shown apart:</source>
        <translation>Affichés &amp;séparément&#xa0;:</translation>
    </message>
    <message>
        <source>The products drawn on their own; the rest are summed as Other</source>
        <translation>Les produits dessinés séparément&#xa0;; les autres sont additionnés dans Autres</translation>
    </message>
    <message>
        <source>Products shown apart</source>
        <translation>Produits affichés séparément</translation>
    </message>
    <message>
        <source>Checked products are drawn on their own, at most nine; the others are summed as Other</source>
        <translation>Les produits cochés sont dessinés séparément, neuf au plus&#xa0;; les autres sont additionnés dans Autres</translation>
    </message>
    <message>
        <source>Show the nine products with the most revenue in the range apart</source>
        <translation>Afficher séparément les neuf produits aux revenus les plus élevés sur la période</translation>
    </message>
    <message>
        <source>Top &amp;9</source>
        <translation>Les &amp;9 premiers</translation>
    </message>
    <message>
        <source>E&amp;xport Table…</source>
        <translation>E&amp;xporter le tableau…</translation>
    </message>
    <message>
        <source>P&amp;eriod:</source>
        <translation>Pér&amp;iode&#xa0;:</translation>
    </message>
    <message>
        <source>The months shown: all, a span up to this month, or the range below</source>
        <translation>Les mois affichés&#xa0;: tous, une période jusqu’à ce mois-ci ou la plage ci-dessous</translation>
    </message>
    <message>
        <source>Search the products</source>
        <translation>Rechercher les produits</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Show or hide the list of the products shown apart</source>
        <translation>Afficher ou masquer la liste des produits affichés séparément</translation>
    </message>
    <message>
        <source>Shown apart</source>
        <translation>Affichés séparément</translation>
    </message>
    <message>
        <source>Estimates &amp;vs. Paid</source>
        <translation>&amp;Estimations vs paiements</translation>
    </message>
    <message>
        <source>The store&apos;s daily figures are estimates: they do not match the payments to the cent (exchange rates, returns, timing).</source>
        <translation>Les chiffres quotidiens de la boutique sont des estimations&#xa0;: ils ne correspondent pas au centime près aux paiements (taux de change, remboursements, décalages).</translation>
    </message>
    <message>
        <source>Estimates vs. paid</source>
        <translation>Estimations vs paiements</translation>
    </message>
    <message>
        <source>A row per fiscal month and currency: the daily estimates summed, what was paid, and the difference</source>
        <translation>Une ligne par mois fiscal et par devise&#xa0;: la somme des estimations quotidiennes, le montant payé et l’écart</translation>
    </message>
    <message>
        <source>No fiscal month has both daily sales and a financial report yet.</source>
        <translation>Aucun mois fiscal n’a encore à la fois des ventes quotidiennes et un rapport financier.</translation>
    </message>
</context>
<context>
    <name>SetUp</name>
    <message>
        <source>Set Up Revenue Importer</source>
        <translation>Configurer Revenue Importer</translation>
    </message>
    <message>
        <source>Where to keep the revenue</source>
        <translation>Où conserver les revenus</translation>
    </message>
    <message>
        <source>A &amp;private database on this computer</source>
        <translation>Une base de données &amp;privée sur cet ordinateur</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer.</source>
        <translation>MariaDB pour vous seul, ses données dans votre dossier personnel, inaccessible aux autres utilisateurs et aux autres ordinateurs.</translation>
    </message>
    <message>
        <source>A &amp;MySQL or MariaDB server</source>
        <translation>Un serveur &amp;MySQL ou MariaDB</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serveur&#xa0;:</translation>
    </message>
    <message>
        <source>localhost, host:port or [IPv6 address]:port</source>
        <translation>localhost, hôte:port ou [adresse IPv6]:port</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Mot de pass&amp;e&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>&amp;Chiffrer la connexion (TLS)</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>Exige TLS et vérifie le certificat et le nom du serveur&#xa0;; sans TLS, la connexion échoue.</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>&amp;Fichier de l’AC&#xa0;:</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>les autorités de confiance du système</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>Le fichier PEM de l’autorité qui a signé le certificat du serveur.</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>C&amp;hoisir…</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>Recommended for today&apos;s reports</source>
        <translation>Recommandé pour les rapports actuels</translation>
    </message>
    <message>
        <source>Keep product &amp;identifiers as written (text SKUs)</source>
        <translation>Garder les &amp;identifiants de produit tels quels (SKU en texte)</translation>
    </message>
    <message>
        <source>The revenues table keeps text SKUs and ten-digit Apple identifiers as the store writes them. An existing table is never changed.</source>
        <translation>La table des revenus garde les SKU en texte et les identifiants Apple à dix chiffres tels que la boutique les écrit. Une table existante n’est jamais modifiée.</translation>
    </message>
    <message>
        <source>S&amp;kip reports that were already imported</source>
        <translation>Ignorer les rapports &amp;déjà importés</translation>
    </message>
    <message>
        <source>Price each row at the rate of its mo&amp;nth, in</source>
        <translation>Valoriser chaque &amp;ligne au taux de son mois, en</translation>
    </message>
    <message>
        <source>Base currency</source>
        <translation>Devise de base</translation>
    </message>
    <message>
        <source>Fetch the E&amp;CB&apos;s exchange rates now</source>
        <translation>&amp;Récupérer maintenant les taux de la BCE</translation>
    </message>
    <message>
        <source>Set Up by &amp;Hand…</source>
        <translation>Configurer m&amp;anuellement…</translation>
    </message>
    <message>
        <source>Store Ke&amp;y…</source>
        <translation>Clé de la &amp;boutique…</translation>
    </message>
    <message>
        <source>Optional: the store&apos;s key for fetching reports, kept in your keyring (in Settings).</source>
        <translation>Facultatif&#xa0;: la clé de la boutique pour récupérer les rapports, gardée dans votre trousseau (dans les réglages).</translation>
    </message>
</context>
<context>
    <name>SetUpController</name>
    <message>
        <source>Connected: %1</source>
        <translation>Connecté&#xa0;: %1</translation>
    </message>
    <message>
        <source>No MySQL or MariaDB server answers at %1.</source>
        <translation>Aucun serveur MySQL ou MariaDB ne répond à %1.</translation>
    </message>
    <message>
        <source>The server name %1 is not known.</source>
        <translation>Le nom de serveur %1 est inconnu.</translation>
    </message>
    <message>
        <source>The server refused this user name or password.</source>
        <translation>Le serveur a refusé ce nom d’utilisateur ou ce mot de passe.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused. Choose the CA file that signed it.</source>
        <translation>Le certificat du serveur a été refusé. Choisissez le fichier de l’AC qui l’a signé.</translation>
    </message>
    <message>
        <source>The server does not encrypt connections. Turn encryption off, or on at the server.</source>
        <translation>Le serveur ne chiffre pas les connexions. Désactivez le chiffrement ici, ou activez-le sur le serveur.</translation>
    </message>
    <message>
        <source>Not connected: %1</source>
        <translation>Non connecté&#xa0;: %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Not available: %1</source>
        <translation>Non disponible&#xa0;: %1</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds characters that are not ASCII. The settings can only hold ASCII characters.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» contient des caractères qui ne sont pas ASCII. Les réglages ne peuvent contenir que des caractères ASCII.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2. Write the server as host, host:port or [IPv6 address]:port.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» ne peut pas être utilisé&#xa0;: %2. Écrivez le serveur sous la forme hôte, hôte:port ou [adresse IPv6]:port.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds a path longer than %2 characters.</source>
        <translation>Le champ «&#xa0;%1&#xa0;» contient un chemin de plus de %2 caractères.</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>Fichier de l’AC</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; names no file that can be read: %2</source>
        <translation>Le champ «&#xa0;%1&#xa0;» ne désigne aucun fichier lisible&#xa0;: %2</translation>
    </message>
    <message>
        <source>Trying %1…</source>
        <translation>Connexion à %1…</translation>
    </message>
    <message>
        <source>Set Up</source>
        <translation>Configuration</translation>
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
        <translation>Importe les rapports de ventes de l’iTunes Store dans une base MySQL et montre ce qu’ils valaient en dollars américains.</translation>
    </message>
    <message>
        <source>Report files or folders to list for import.</source>
        <translation>Fichiers de rapports ou dossiers à mettre dans la liste d’import.</translation>
    </message>
</context>
</TS>
