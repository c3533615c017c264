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
    <name>CurrencyTableModel</name>
    <message>
        <source>%1 total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExchangeController</name>
    <message>
        <source>The rates typed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rates not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate (USD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quote URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No quote for %1: the service did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No quote for %1: the service&apos;s answer holds no rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate not taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rate of %1 for %2 must be a positive number: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exchange Rates by Month (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 per unit of each currency, for each month that holds revenue. Double-click a rate to type one, then press Save: it is stored as typed by hand. A rate from the ECB never replaces a payment rate or one typed by hand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rates not stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be stored: the server refused them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment rates not imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not imported, nothing of it was stored: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The payment rates of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching the ECB&apos;s rates from %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch ECB Rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No ECB rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rates could not be fetched from %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What %1 sent was not taken, nothing of it was stored: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ECB&apos;s rates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExchangeRates</name>
    <message>
        <source>Exchange Rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click a currency to fetch its current quote, or a rate to type one. Save is enabled once a rate has been edited: to store a fetched quote, double-click its rate, press Return, then Save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rates changed: press Save to store them in the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch ECB Rates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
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
</context>
<context>
    <name>ImportListModel</name>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImporterController</name>
    <message>
        <source>Connection to %1 lost: %2 (the next Calculate connects again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to %1 as %2 · %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start-up did not reach the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application opens the SQL log: it is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no connection was tried</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start-up stopped: the SQL log %1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start-up stopped: the Documents folder&apos;s path is too long for the SQL log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start-up stopped: the currency table could not be filled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Payment Rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment rates (*.csv *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not be reached, so nothing was imported.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch Reports</source>
        <translation type="unfinished">Récupérer les rapports</translation>
    </message>
    <message>
        <source>The reports were saved but not imported: there is no database to import them into.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished">Calculer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping after the row in flight…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1: %2 rows
%3 of %4 files done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1
%2 of %3 files done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pricing the revenue rows
%1 of %2 files done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fetch Reports…</source>
        <translation>Récu&amp;pérer les rapports…</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation type="unfinished"></translation>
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
</context>
<context>
    <name>MonthlyRatesModel</name>
    <message>
        <source>ECB reference rates, the month&apos;s mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typed by hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the currency table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typed by hand, not saved yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no rate for this month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no rate for this month: priced at %1 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 per unit of %2</source>
        <translation type="unfinished"></translation>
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
        <source>Server, user, password, encryption, the two table switches, the identifier form and pricing by month take effect at the next start.</source>
        <translation>Le serveur, l’utilisateur, le mot de passe, le chiffrement, les deux options de tables, la forme des identifiants et la valorisation par mois prennent effet au prochain démarrage.</translation>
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
</context>
<context>
    <name>QObject</name>
    <message>
        <source>not imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>already imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsController</name>
    <message>
        <source>Export Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The results could not be exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished">%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total ($)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsWindow</name>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RevenueController</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All products</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The revenue rows could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>product %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>US dollars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revenue by month, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revenue by year, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revenue by quarter, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Product %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revenue by country, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished">%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Units by month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Product %2: %3 units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot draw the chart as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table was not exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG image (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chart was not exported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RevenueWindow</name>
    <message>
        <source>Revenue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first month shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation type="unfinished">&amp;Au&#xa0;:</translation>
    </message>
    <message>
        <source>The last month shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Product:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The product (vendor identifier) shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By &amp;Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By &amp;Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By C&amp;urrency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the month × product table shown as CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Table…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the chart shown as PNG or SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export C&amp;hart…</source>
        <translation type="unfinished"></translation>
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
