<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>About</name>
    <message>
        <source>About Revenue Importer</source>
        <translation>Revenue Importer について</translation>
    </message>
    <message>
        <source>Revenue Importer</source>
        <translation>Revenue Importer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
</context>
<context>
    <name>AboutController</name>
    <message>
        <source>vers:</source>
        <translation>バージョン: </translation>
    </message>
</context>
<context>
    <name>ConnectionSecurityText</name>
    <message>
        <source>not encrypted</source>
        <translation>暗号化なし</translation>
    </message>
    <message>
        <source>encrypted (%1, %2)</source>
        <translation>暗号化あり (%1, %2)</translation>
    </message>
    <message>
        <source>remote</source>
        <translation>リモート</translation>
    </message>
    <message>
        <source>this machine</source>
        <translation>このコンピューター</translation>
    </message>
    <message>
        <source>encryption:%1
server:%2
</source>
        <extracomment>Lines under the connection&apos;s description in About, in its &quot;name:value&quot; manner.</extracomment>
        <translation>暗号化: %1
サーバー: %2
</translation>
    </message>
</context>
<context>
    <name>CurrencyTableModel</name>
    <message>
        <source>%1 total</source>
        <translation>%1 の合計</translation>
    </message>
    <message>
        <source>no rate</source>
        <translation>レートなし</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%2 の %1</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>通貨</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>Rate (%1)</source>
        <translation>レート (%1)</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>取得元</translation>
    </message>
    <message>
        <source>Amount (%1)</source>
        <translation>金額 (%1)</translation>
    </message>
</context>
<context>
    <name>DailyController</name>
    <message>
        <source>The daily sales could not be read: %1</source>
        <translation>日次販売を読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>No daily sales yet. Fetch the store&apos;s daily reports with File ▸ Fetch Reports… (Daily sales), or drop its daily report files (S_D_…) on the main window and import them.</source>
        <translation>日次販売はまだありません。ファイル ▸ レポートを取得… (日次販売) でストアの日次レポートを取得するか、日次レポートのファイル (S_D_…) をメインウィンドウにドロップして取り込んでください。</translation>
    </message>
    <message>
        <source>%1 to %2, the last day imported</source>
        <translation>%1～%2（最後に取り込んだ日まで）</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>Estimates from the store&apos;s daily reports; the financial reports are what is paid.</source>
        <translation>ストアの日次レポートによる推定値です。支払額は財務レポートに基づきます。</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>過去7日間</translation>
    </message>
    <message>
        <source>Month so far</source>
        <translation>今月</translation>
    </message>
    <message numerus="yes">
        <source>%Ln units</source>
        <translation>
            <numerusform>%Ln 個</numerusform>
        </translation>
    </message>
    <message>
        <source>Against %1 to %2</source>
        <translation>比較対象: %1～%2</translation>
    </message>
    <message>
        <source>Proceeds (%1)</source>
        <translation>収益 (%1)</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Proceeds by day</source>
        <translation>日別の収益</translation>
    </message>
    <message>
        <source>Units by day</source>
        <translation>日別の数量</translation>
    </message>
    <message>
        <source>%1: none</source>
        <translation>%1: なし</translation>
    </message>
    <message>
        <source>%1, %2 days, most on %3</source>
        <translation>%1、%2日間、最多は %3</translation>
    </message>
</context>
<context>
    <name>DailyKindsModel</name>
    <message>
        <source>First-time downloads</source>
        <translation>初回ダウンロード</translation>
    </message>
    <message>
        <source>Re-downloads</source>
        <translation>再ダウンロード</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>In-app purchases</source>
        <translation>App内課金</translation>
    </message>
    <message>
        <source>Subscriptions</source>
        <translation>サブスクリプション</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>not priced</source>
        <translation>未換算</translation>
    </message>
    <message>
        <source>not sales</source>
        <translation>販売に含めない</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>販売</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>備考</translation>
    </message>
</context>
<context>
    <name>DailyLinesModel</name>
    <message>
        <source>%1, sold in %2</source>
        <translation>%1（%2 内で販売）</translation>
    </message>
    <message>
        <source>Proceeds</source>
        <translation>収益</translation>
    </message>
    <message>
        <source>Proceeds (%1)</source>
        <translation>収益 (%1)</translation>
    </message>
    <message>
        <source>App or product</source>
        <translation>アプリまたは製品</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>国</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>A week before</source>
        <translation>前週同曜日</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>増減</translation>
    </message>
    <message>
        <source>Units on the same weekday a week before</source>
        <translation>前週の同じ曜日の数量</translation>
    </message>
    <message>
        <source>Proceeds on the same weekday a week before</source>
        <translation>前週の同じ曜日の収益</translation>
    </message>
</context>
<context>
    <name>DailyWindow</name>
    <message>
        <source>Daily Sales</source>
        <translation>日次販売</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>表示(&amp;S):</translation>
    </message>
    <message>
        <source>The days shown, up to yesterday in Pacific time or the last day imported</source>
        <translation>表示する期間。太平洋時間の昨日、または最後に取り込んだ日まで</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>過去7日間</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>過去30日間</translation>
    </message>
    <message>
        <source>Last 90 days</source>
        <translation>過去90日間</translation>
    </message>
    <message>
        <source>Last 365 days</source>
        <translation>過去365日間</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>期間指定</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>開始日(&amp;F):</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>開始日</translation>
    </message>
    <message>
        <source>The range&apos;s first day</source>
        <translation>期間の最初の日</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>終了日(&amp;T):</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>終了日</translation>
    </message>
    <message>
        <source>The range&apos;s last day</source>
        <translation>期間の最後の日</translation>
    </message>
    <message>
        <source>&amp;Kinds</source>
        <translation>種類(&amp;K)</translation>
    </message>
    <message>
        <source>Units by kind</source>
        <translation>種類別の数量</translation>
    </message>
    <message>
        <source>&amp;Apps</source>
        <translation>アプリ(&amp;A)</translation>
    </message>
    <message>
        <source>Units and proceeds by app</source>
        <translation>アプリ別の数量と収益</translation>
    </message>
    <message>
        <source>&amp;Countries</source>
        <translation>国(&amp;C)</translation>
    </message>
    <message>
        <source>Units and proceeds by country</source>
        <translation>国別の数量と収益</translation>
    </message>
    <message>
        <source>&amp;Days</source>
        <translation>日別(&amp;D)</translation>
    </message>
    <message>
        <source>Units and proceeds by day</source>
        <translation>日別の数量と収益</translation>
    </message>
    <message>
        <source>Cha&amp;rt</source>
        <translation>グラフ(&amp;R)</translation>
    </message>
    <message>
        <source>Dra&amp;w:</source>
        <translation>表示する値(&amp;W):</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Proceeds</source>
        <translation>収益</translation>
    </message>
    <message>
        <source>Sales by day chart</source>
        <translation>日別販売グラフ</translation>
    </message>
</context>
<context>
    <name>EstimatesModel</name>
    <message>
        <source>%1 total</source>
        <translation>%1 の合計</translation>
    </message>
    <message>
        <source>Fiscal month %1 to %2</source>
        <translation>会計月 %1〜%2</translation>
    </message>
    <message>
        <source>Daily reports for %1 of its %2 days</source>
        <translation>日次レポートがある日: %2 日中 %1 日</translation>
    </message>
    <message>
        <source>The daily Sales and Trends estimates of the fiscal month, summed, in the currency</source>
        <translation>会計月の Sales and Trends 日次推定値の合計 (その通貨)</translation>
    </message>
    <message>
        <source>What the month&apos;s financial reports say, in the currency</source>
        <translation>その月の財務レポートの金額 (その通貨)</translation>
    </message>
    <message>
        <source>Paid less estimated, in %1</source>
        <translation>支払額 − 推定額 (%1)</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>通貨</translation>
    </message>
    <message>
        <source>Estimated</source>
        <translation>推定</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>支払</translation>
    </message>
    <message>
        <source>Estimated (%1)</source>
        <translation>推定 (%1)</translation>
    </message>
    <message>
        <source>Paid (%1)</source>
        <translation>支払 (%1)</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差額</translation>
    </message>
</context>
<context>
    <name>ExchangeController</name>
    <message>
        <source>The rates typed</source>
        <translation>入力したレート</translation>
    </message>
    <message>
        <source>Rates not saved</source>
        <translation>レートを保存できませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>no rate</source>
        <translation>レートなし</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>通貨</translation>
    </message>
    <message>
        <source>Rate (USD)</source>
        <translation>レート (USD)</translation>
    </message>
    <message>
        <source>Quote URL</source>
        <translation>相場 URL</translation>
    </message>
    <message>
        <source>Fetching %1…</source>
        <translation>%1 を取得しています…</translation>
    </message>
    <message>
        <source>No quote for %1: the service&apos;s answer holds no rate</source>
        <translation>%1 の相場がありません: サービスの応答にレートが含まれていません</translation>
    </message>
    <message>
        <source>Exchange Rates by Month (%1)</source>
        <translation>月別の為替レート (%1)</translation>
    </message>
    <message>
        <source>%1 per unit of each currency, for each month that holds revenue. Double-click a rate to type one, then press Save: it is stored as typed by hand. A rate from the ECB never replaces a payment rate or one typed by hand.</source>
        <translation>収益のある月ごとに、各通貨 1 単位あたりの %1 を示します。レートをダブルクリックして入力し、「保存」を押すと、手入力のレートとして保存されます。ECB のレートが支払いレートや手入力のレートを置き換えることはありません。</translation>
    </message>
    <message>
        <source>Rates not stored</source>
        <translation>レートは保存されませんでした</translation>
    </message>
    <message>
        <source>%1 could not be stored: the server refused them.</source>
        <translation>%1 を保存できませんでした: サーバーに拒否されました。</translation>
    </message>
    <message>
        <source>Payment rates not imported</source>
        <translation>支払いレートはインポートされませんでした</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 を読み込めませんでした: %2</translation>
    </message>
    <message>
        <source>%1 was not imported, nothing of it was stored: %2</source>
        <translation>%1 はインポートされず、何も保存されませんでした: %2</translation>
    </message>
    <message>
        <source>The payment rates of %1</source>
        <translation>%1 の支払いレート</translation>
    </message>
    <message>
        <source>Fetching the ECB&apos;s rates from %1…</source>
        <translation>%1 から ECB のレートを取得しています…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Fetch ECB Rates</source>
        <translation>ECB レートの取得</translation>
    </message>
    <message>
        <source>No ECB rates</source>
        <translation>ECB のレートがありません</translation>
    </message>
    <message>
        <source>The rates could not be fetched from %1: %2</source>
        <translation>%1 からレートを取得できませんでした: %2</translation>
    </message>
    <message>
        <source>What %1 sent was not taken, nothing of it was stored: %2</source>
        <translation>%1 から送られたデータは受け付けられず、何も保存されませんでした: %2</translation>
    </message>
    <message>
        <source>The ECB&apos;s rates</source>
        <translation>ECB のレート</translation>
    </message>
    <message>
        <source>Exchange rates</source>
        <translation>為替レート</translation>
    </message>
    <message>
        <source>Each currency&apos;s rate in US dollars per unit, in your locale&apos;s numbers, and its quote URL</source>
        <translation>各通貨 1 単位あたりの米ドル建てレート (ロケールの数値形式) と相場 URL</translation>
    </message>
    <message>
        <source>No rate for %1: their revenue stays unpriced until one is saved.</source>
        <translation>%1 のレートがありません: レートを保存するまで、その収益はドルに換算されません。</translation>
    </message>
    <message>
        <source>No rate for %1, but the server did not take the stored one out: it still prices their revenue.</source>
        <translation>%1 のレートがありませんが、サーバーは保存済みのレートを削除しませんでした: その収益は引き続きそのレートで換算されます。</translation>
    </message>
    <message>
        <source>%1 not taken: %2</source>
        <translation>%1 は受け付けられませんでした: %2</translation>
    </message>
    <message>
        <source>%1 for %2 not taken: %3</source>
        <translation>%2 の %1 は受け付けられませんでした: %3</translation>
    </message>
    <message>
        <source>Exchange rates by month</source>
        <translation>月別の為替レート</translation>
    </message>
    <message>
        <source>A row per month, a column per currency: %1 per unit, in your locale&apos;s numbers</source>
        <translation>月ごとに 1 行、通貨ごとに 1 列: 1 単位あたりの %1 (ロケールの数値形式)</translation>
    </message>
    <message>
        <source>Stores the ECB&apos;s newest reference rates in US dollars for every currency it publishes</source>
        <translation>ECB が公表するすべての通貨について、最新の参照レートを米ドル建てで保存します</translation>
    </message>
    <message>
        <source>The rates of %1 could not be stored: the server refused them.</source>
        <translation>%1 の為替レートを保存できませんでした: サーバーが拒否しました。</translation>
    </message>
    <message>
        <source>The quote service at %1 does not answer. Use Fetch ECB Rates… or type the rate.</source>
        <translation>%1 の相場サービスが応答しません。「ECB レートを取得…」を使うか、レートを入力してください。</translation>
    </message>
    <message>
        <source>Stores the month means of the ECB&apos;s reference rates in %1</source>
        <translation>ECB の参照レートの月平均を %1 建てで保存します</translation>
    </message>
    <message>
        <source>The ECB&apos;s rates could not be stored: the server refused them.</source>
        <translation>ECB のレートを保存できませんでした: サーバーが拒否しました。</translation>
    </message>
    <message numerus="yes">
        <source>ECB reference rates of %1 stored for %n currencies.</source>
        <translation>
            <numerusform>%1 の ECB 参照レートを %n 通貨について保存しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left as before: the currency table&apos;s six decimals cannot hold the rate.</source>
        <translation>%1 は変更していません: 通貨テーブルの小数点以下 6 桁ではこのレートを保持できません。</translation>
    </message>
    <message>
        <source>Save the rates you typed?</source>
        <translation>入力したレートを保存しますか?</translation>
    </message>
    <message>
        <source>The panel holds rates that are not saved. Discard shows the stored rates again.</source>
        <translation>保存されていないレートがあります。「破棄」を選ぶと保存済みのレートに戻ります。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>1 rate</source>
        <translation>1 件のレート</translation>
    </message>
    <message>
        <source>%1 rates</source>
        <translation>%1 件のレート</translation>
    </message>
    <message>
        <source>%1 … %2</source>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>1 currency</source>
        <translation>1 通貨</translation>
    </message>
    <message>
        <source>%1 currencies</source>
        <translation>%1 通貨</translation>
    </message>
    <message>
        <source>%1: %2 for %3, %4 stored.</source>
        <extracomment>%1 the file, %2 &quot;900 rates&quot;, %3 the months (&quot;Jan 2023 … Dec 2024&quot;), %4 &quot;7 currencies&quot;.</extracomment>
        <translation>%1: %3 の %2 (%4) を保存しました。</translation>
    </message>
</context>
<context>
    <name>ExchangeRates</name>
    <message>
        <source>Exchange Rates</source>
        <translation>為替レート</translation>
    </message>
    <message>
        <source>Double-click a currency to fetch its current quote, or a rate to type one. Save is enabled once a rate has been edited: to store a fetched quote, double-click its rate, press Return, then Save.</source>
        <translation>通貨をダブルクリックすると現在の相場を取得し、レートをダブルクリックするとレートを入力できます。「保存」はレートを編集すると有効になります。取得した相場を保存するには、そのレートをダブルクリックして Return キーを押し、「保存」を押します。</translation>
    </message>
    <message>
        <source>Rates changed: press Save to store them in the database.</source>
        <translation>レートが変更されました: 「保存」を押してデータベースに保存してください。</translation>
    </message>
    <message>
        <source>Fetch ECB Rates…</source>
        <translation>ECB レートを取得…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>FetchReportsController</name>
    <message>
        <source>Fetch Reports</source>
        <translation>レポートの取得</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>停止しています…</translation>
    </message>
    <message>
        <source>The first month comes after the last.</source>
        <translation>最初の月が最後の月より後です。</translation>
    </message>
    <message>
        <source>Nothing fetched: %1. See Settings ▸ Store.</source>
        <translation>何も取得されませんでした: %1。設定 ▸ ストアを確認してください。</translation>
    </message>
    <message>
        <source>%1: waiting</source>
        <translation>%1: 待機中</translation>
    </message>
    <message>
        <source>Fetching from %1…</source>
        <translation>%1 から取得しています…</translation>
    </message>
    <message>
        <source>%1: fetched, the same as %2</source>
        <translation>%1: 取得しました (%2 と同じ内容)</translation>
    </message>
    <message>
        <source>%1: fetched %2</source>
        <translation>%1: %2 を取得しました</translation>
    </message>
    <message>
        <source>%1: stopped</source>
        <translation>%1: 停止しました</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>停止しました。</translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) could not be fetched.</source>
        <translation>
            <numerusform>%n か月分を取得できませんでした。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) saved in %1; they are imported when this window closes.</source>
        <translation>
            <numerusform>%n 件のレポートを %1 に保存しました。このウィンドウを閉じるとインポートされます。</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to import.</source>
        <translation>インポートするものはありません。</translation>
    </message>
    <message>
        <source>F&amp;rom:</source>
        <translation>開始(&amp;R):</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>終了(&amp;T):</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>月</translation>
    </message>
    <message>
        <source>One line per month of the range: waiting, fetched, or why not</source>
        <translation>期間の各月に 1 行: 待機中、取得済み、または取得できなかった理由</translation>
    </message>
    <message>
        <source>&amp;Fetch</source>
        <translation>取得(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>A month in the fetch&apos;s log, as QDate&apos;s format writes it (&quot;MMMM yyyy&quot;: January 2024).</extracomment>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>no report for %1 (yet)</source>
        <translation>%1 のレポートはまだありません</translation>
    </message>
    <message>
        <source>%1: the store refused the key: check the issuer ID, the key ID, the key, and this machine&apos;s clock</source>
        <translation>%1: ストアがキーを拒否しました。発行者 ID、キー ID、キー、このコンピューターの時計を確認してください</translation>
    </message>
    <message>
        <source>&amp;Monthly financial reports</source>
        <translation>月次の財務レポート(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Daily sales</source>
        <translation>日次の売上(&amp;D)</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <extracomment>A day in Fetch Reports&apos; range, as QDate&apos;s format writes it (&quot;d MMM yyyy&quot;: 15 Jan 2024).
----------
A day in the fetch&apos;s log, as QDate&apos;s format writes it (&quot;d MMM yyyy&quot;: 15 Jan 2024).</extracomment>
        <translation>yyyy年M月d日</translation>
    </message>
    <message>
        <source>From</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>To</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Only days not &amp;imported yet</source>
        <translation>未インポートの日のみ(&amp;I)</translation>
    </message>
    <message>
        <source>Every day the store still keeps (365) whose sales were not imported</source>
        <translation>ストアがまだ保持している日 (365 日) のうち、売上がインポートされていない日</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>日</translation>
    </message>
    <message>
        <source>One line per day of the range: waiting, fetched, or why not</source>
        <translation>期間の各日に 1 行: 待機中、取得済み、または取得できなかった理由</translation>
    </message>
    <message>
        <source>The first day comes after the last.</source>
        <translation>最初の日が最後の日より後です。</translation>
    </message>
    <message>
        <source>Nothing fetched: which days were imported could not be read: %1</source>
        <translation>何も取得されませんでした: インポート済みの日を読み取れませんでした: %1</translation>
    </message>
    <message>
        <source>Every day of the range is imported.</source>
        <translation>期間のすべての日がインポート済みです。</translation>
    </message>
    <message>
        <source>no daily report for %1 (yet)</source>
        <translation>%1 の日次レポートはまだありません</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) could not be fetched.</source>
        <translation>
            <numerusform>%n 日分を取得できませんでした。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportListModel</name>
    <message>
        <source>Report</source>
        <translation>レポート</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>バイト数</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読み込み済み</translation>
    </message>
    <message>
        <source>Cut short</source>
        <translation>途中で中断</translation>
    </message>
    <message>
        <source>Not read</source>
        <translation>未読み込み</translation>
    </message>
    <message>
        <source>Already imported</source>
        <translation>インポート済み</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>√ read, ✗ cut short, ∄ not read, = already imported</source>
        <translation>√ 読み込み済み、✗ 途中で中断、∄ 未読み込み、= インポート済み</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
</context>
<context>
    <name>ImportListText</name>
    <message>
        <source>no file was named</source>
        <translation>ファイルが指定されていません</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>not a gzip archive</source>
        <translation>gzip アーカイブではありません</translation>
    </message>
    <message>
        <source>not a financial report (subscription layout)</source>
        <translation>財務レポートではありません (サブスクリプションの形式)</translation>
    </message>
    <message>
        <source>a finance detail report without its header line (Transaction Date, Apple Identifier, SKU, Quantity, Partner Share, Partner Share Currency)</source>
        <translation>見出し行 (Transaction Date, Apple Identifier, SKU, Quantity, Partner Share, Partner Share Currency) のない財務詳細レポート</translation>
    </message>
    <message>
        <source>1 row stored before the connection was lost</source>
        <translation>接続が切れる前に 1 行を保存</translation>
    </message>
    <message>
        <source>%1 rows stored before the connection was lost</source>
        <translation>接続が切れる前に %1 行を保存</translation>
    </message>
    <message>
        <source>; 1 more may be stored</source>
        <translation>; さらに 1 行が保存された可能性あり</translation>
    </message>
    <message>
        <source>1 row stored before the import was stopped</source>
        <translation>インポートを停止する前に 1 行を保存</translation>
    </message>
    <message>
        <source>%1 rows stored before the import was stopped</source>
        <translation>インポートを停止する前に %1 行を保存</translation>
    </message>
    <message>
        <source>1 row stored before the file broke off: %1</source>
        <translation>ファイルが途切れる前に 1 行を保存: %1</translation>
    </message>
    <message>
        <source>%1 rows stored before the file broke off: %2</source>
        <translation>ファイルが途切れる前に %1 行を保存: %2</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>%1 of 1 row; %2 rejected by the server</source>
        <translation>1 行中 %1 行; %2 行をサーバーが拒否</translation>
    </message>
    <message>
        <source>%1 of %2 rows; %3 rejected by the server</source>
        <translation>%2 行中 %1 行; %3 行をサーバーが拒否</translation>
    </message>
    <message>
        <source>not imported</source>
        <translation>未インポート</translation>
    </message>
    <message>
        <source>already imported</source>
        <translation>インポート済み</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%2 中 %1</translation>
    </message>
    <message>
        <source>0 rows; being imported by another run</source>
        <translation>0 行; 別の実行がインポート中</translation>
    </message>
    <message>
        <source>0 rows; already imported on %1</source>
        <translation>0 行; %1 にインポート済み</translation>
    </message>
    <message>
        <source>a Sales and Trends report without the columns its rows need (SKU, Units, Developer Proceeds, Begin Date, End Date)</source>
        <translation>行に必要な列（SKU、Units、Developer Proceeds、Begin Date、End Date）がない Sales and Trends レポート</translation>
    </message>
    <message>
        <source>%1 (sales)</source>
        <translation>%1（売上）</translation>
    </message>
    <message>
        <source>%1 (sales: estimates)</source>
        <translation>%1（売上：推定値）</translation>
    </message>
</context>
<context>
    <name>ImporterController</name>
    <message>
        <source>%1: not a financial report (subscription layout)</source>
        <translation>%1: 財務レポートではありません (サブスクリプション形式)</translation>
    </message>
    <message>
        <source>%1: not a report file (not .txt or .txt.gz)</source>
        <translation>%1: レポートファイルではありません (.txt でも .txt.gz でもありません)</translation>
    </message>
    <message>
        <source>Connection to %1 lost: %2 (the next Calculate connects again)</source>
        <translation>%1 への接続が切れました: %2 (次回の計算で再接続します)</translation>
    </message>
    <message>
        <source>Connected to %1 as %2 · %3</source>
        <translation>%1 に %2 として接続済み · %3</translation>
    </message>
    <message>
        <source>Not connected: %1</source>
        <translation>未接続: %1</translation>
    </message>
    <message>
        <source>start-up did not reach the server</source>
        <translation>起動時にサーバーに接続できませんでした</translation>
    </message>
    <message>
        <source>No application opens the SQL log: it is %1</source>
        <translation>SQL ログを開くアプリケーションがありません: ログは %1 です</translation>
    </message>
    <message>
        <source>no connection was tried</source>
        <translation>接続は試行されていません</translation>
    </message>
    <message>
        <source>Start-up stopped: the SQL log %1 could not be opened.</source>
        <translation>起動を中止しました: SQL ログ %1 を開けませんでした。</translation>
    </message>
    <message>
        <source>Start-up stopped: the Documents folder&apos;s path is too long for the SQL log.</source>
        <translation>起動を中止しました: ドキュメントフォルダーのパスが長すぎるため、SQL ログを作成できません。</translation>
    </message>
    <message>
        <source>Start-up stopped: the currency table could not be filled.</source>
        <translation>起動を中止しました: 通貨テーブルにデータを入れられませんでした。</translation>
    </message>
    <message>
        <source>Import Payment Rates</source>
        <translation>支払いレートのインポート</translation>
    </message>
    <message>
        <source>Payment rates (*.csv *.txt);;All files (*)</source>
        <translation>支払いレート (*.csv *.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>フォルダーの追加</translation>
    </message>
    <message>
        <source>Add Reports</source>
        <translation>レポートの追加</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>The database could not be reached, so nothing was imported.

%1</source>
        <translation>データベースに接続できなかったため、何もインポートされませんでした。

%1</translation>
    </message>
    <message>
        <source>Fetch Reports</source>
        <translation>レポートの取得</translation>
    </message>
    <message>
        <source>The reports were saved but not imported: there is no database to import them into.

%1</source>
        <translation>レポートは保存されましたが、インポートされていません: インポート先のデータベースがありません。

%1</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>計算</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stopping after the row in flight…</source>
        <translation>処理中の行が終わりしだい停止します…</translation>
    </message>
    <message>
        <source>Pricing the revenue rows
%1 of %2 files done</source>
        <translation>収益行をドルに換算しています
%2 ファイル中 %1 ファイル完了</translation>
    </message>
    <message>
        <source>Import problems</source>
        <translation>インポートの問題</translation>
    </message>
    <message>
        <source>&amp;Fetch Reports…</source>
        <translation>レポートを取得(&amp;F)…</translation>
    </message>
    <message>
        <source>&amp;Clear Menu</source>
        <translation>メニューをクリア(&amp;C)</translation>
    </message>
    <message>
        <source>First Run</source>
        <translation>初回起動</translation>
    </message>
    <message>
        <source>Please verify setting</source>
        <translation>設定を確認してください</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning:DB not open: Proceed anyway?</source>
        <translation>警告: データベースが開いていません。続行しますか?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>警告:</translation>
    </message>
    <message>
        <source>cannot fill Currency Table: go on?</source>
        <translation>通貨テーブルにデータを入れられません。続行しますか?</translation>
    </message>
    <message>
        <source>The currency table held no rates: the default rates were stored.</source>
        <translation>通貨テーブルにレートがなかったため、既定のレートを保存しました。</translation>
    </message>
    <message>
        <source>Drop %1 revenue rows and %2 exchange rates and start empty?</source>
        <translation>%1 件の収益行と %2 件の為替レートを削除して、空の状態から始めますか?</translation>
    </message>
    <message>
        <source>Keep amounts exact to the cent: convert %1 revenue rows (about %2 s)?</source>
        <translation>金額をセント単位で正確に保ちますか？ %1 行の売上を変換します（約 %2 秒）。</translation>
    </message>
    <message>
        <source>The amounts and exchange rates of this database are kept in single precision (0.70 as 0.69999998). Converting rounds each to the decimals it was written with, so nothing is lost. Until then the totals round them before pricing.</source>
        <translation>このデータベースの金額と為替レートは単精度で保存されています（0.70 が 0.69999998）。変換すると各値は書き込まれたときの小数桁に丸められ、失われるものはありません。変換するまでは、合計の計算前に丸めます。</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>今はしない</translation>
    </message>
    <message>
        <source>The amounts could not be converted</source>
        <translation>金額を変換できませんでした</translation>
    </message>
    <message>
        <source>Amounts and rates are kept exact to the cent now.</source>
        <translation>金額とレートはセント単位で正確に保存されるようになりました。</translation>
    </message>
    <message>
        <source>Drop %1 revenue rows and start empty?</source>
        <translation>%1 件の収益行を削除して、空の状態から始めますか?</translation>
    </message>
    <message>
        <source>Drop %1 exchange rates and start empty?</source>
        <translation>%1 件の為替レートを削除して、空の状態から始めますか?</translation>
    </message>
    <message>
        <source>The settings ask for the tables to be created afresh at this start. Keep leaves them as they are. Either way the switches are then turned off in the settings.</source>
        <translation>設定で、今回の起動時にテーブルを作り直すよう指定されています。「保持」を選ぶとテーブルはそのまま残ります。どちらを選んでも、設定のスイッチはその後オフになります。</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>The database could not be reached.

%1</source>
        <translation>データベースに接続できませんでした。

%1</translation>
    </message>
    <message>
        <source>Drop report files here</source>
        <translation>レポートファイルをここにドロップ</translation>
    </message>
    <message>
        <source>Reports (*.txt *.TXT *.txt.gz *.TXT.GZ);;All files (*)</source>
        <translation>レポート (*.txt *.TXT *.txt.gz *.TXT.GZ);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Import the listed reports again?</source>
        <translation>一覧のレポートをもう一度インポートしますか?</translation>
    </message>
    <message numerus="yes">
        <source>%n of the listed reports were imported in this session (marked √). Importing them again stores their revenue a second time. Only Recalculate prices the stored rows and shows the totals without importing.</source>
        <translation>
            <numerusform>一覧のレポートのうち %n 件は、このセッションでインポート済みです (√ 印)。もう一度インポートすると、その収益が二重に保存されます。「再計算のみ」は、インポートせずに保存済みの行をドルに換算して合計を表示します。</numerusform>
        </translation>
    </message>
    <message>
        <source>Import Again</source>
        <translation>もう一度インポート</translation>
    </message>
    <message>
        <source>Only Recalculate</source>
        <translation>再計算のみ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Pricing the revenue rows</source>
        <translation>収益行をドルに換算しています</translation>
    </message>
    <message>
        <source>Set Up…</source>
        <translation>セットアップ…</translation>
    </message>
    <message>
        <source>Choose where the revenue is kept, then connect</source>
        <translation>収益の保存先を選んでから接続します</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Set the server, then connect</source>
        <translation>サーバーを設定してから接続します</translation>
    </message>
    <message>
        <source>Connection to the private database lost: %1 (the next Calculate connects again)</source>
        <translation>プライベートデータベースへの接続が切れました: %1 (次回の計算で再接続します)</translation>
    </message>
    <message>
        <source>Connected to the private database · %1</source>
        <translation>プライベートデータベースに接続済み · %1</translation>
    </message>
    <message>
        <source>Pricing by month takes effect at the next start.</source>
        <translation>月ごとの価格付けは次回の起動から有効になります。</translation>
    </message>
    <message>
        <source>The private database on this computer could not be opened.</source>
        <translation>このコンピュータのプライベートデータベースを開けませんでした。</translation>
    </message>
    <message>
        <source>Set a server in Settings, or try again.</source>
        <translation>設定でサーバーを指定するか、もう一度お試しください。</translation>
    </message>
    <message>
        <source>No MySQL or MariaDB server answers at %1.</source>
        <translation>%1 で応答する MySQL または MariaDB サーバーがありません。</translation>
    </message>
    <message>
        <source>Use a private database, or set a server in Settings.</source>
        <translation>プライベートデータベースを使うか、設定でサーバーを指定してください。</translation>
    </message>
    <message>
        <source>No computer is known by the name %1.</source>
        <translation>%1 という名前のコンピュータは見つかりません。</translation>
    </message>
    <message>
        <source>Check the server&apos;s name in Settings, or use a private database.</source>
        <translation>設定でサーバー名を確認するか、プライベートデータベースを使ってください。</translation>
    </message>
    <message>
        <source>The server at %1 refused the user %2: the user name or password is wrong.</source>
        <translation>%1 のサーバーがユーザー %2 を拒否しました。ユーザー名またはパスワードが正しくありません。</translation>
    </message>
    <message>
        <source>Set them in Settings, or use a private database.</source>
        <translation>設定で修正するか、プライベートデータベースを使ってください。</translation>
    </message>
    <message>
        <source>The certificate of the server at %1 was not accepted.</source>
        <translation>%1 のサーバーの証明書は受け入れられませんでした。</translation>
    </message>
    <message>
        <source>Check the certificate authority in Settings, or use a private database.</source>
        <translation>設定で認証局を確認するか、プライベートデータベースを使ってください。</translation>
    </message>
    <message>
        <source>The server at %1 offers no encryption, which the settings ask for.</source>
        <translation>%1 のサーバーは暗号化に対応していませんが、設定では暗号化が必要です。</translation>
    </message>
    <message>
        <source>Set a server that does in Settings, or use a private database.</source>
        <translation>設定で暗号化に対応したサーバーを指定するか、プライベートデータベースを使ってください。</translation>
    </message>
    <message>
        <source>The server at %1 could not be reached.</source>
        <translation>%1 のサーバーに接続できませんでした。</translation>
    </message>
    <message>
        <source>Check it in Settings, or use a private database.</source>
        <translation>設定を確認するか、プライベートデータベースを使ってください。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>What failed, then what the user can do: two sentences.</extracomment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>Reading %1 (%2 of %3 files done)</source>
        <translation>%1 を読み込んでいます (%3 ファイル中 %2 ファイル完了)</translation>
    </message>
    <message>
        <source>Stored: %1 rows</source>
        <translation>保存済み: %1 行</translation>
    </message>
    <message>
        <source>%1 rows a second</source>
        <translation>毎秒 %1 行</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>残り約 %1 秒</translation>
    </message>
    <message>
        <source>About %1 min left</source>
        <translation>残り約 %1 分</translation>
    </message>
    <message>
        <source>About %1 h %2 min left</source>
        <translation>残り約 %1 時間 %2 分</translation>
    </message>
</context>
<context>
    <name>LeftOutText</name>
    <message>
        <source>no currency</source>
        <translation>通貨なし</translation>
    </message>
    <message>
        <source>1 row in %1</source>
        <translation>%1 で 1 行</translation>
    </message>
    <message>
        <source>%1 rows in %2</source>
        <translation>%2 で %1 行</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%2 で %1</translation>
    </message>
    <message>
        <source>Not in the totals: %1 (no exchange rate)</source>
        <translation>合計に含まれないもの: %1 (為替レートなし)</translation>
    </message>
    <message>
        <source>(no currency)</source>
        <translation>(通貨なし)</translation>
    </message>
    <message>
        <source>1 row without an exchange rate is not included: %1.</source>
        <translation>為替レートのない 1 行は含まれていません: %1。</translation>
    </message>
    <message>
        <source>%1 rows without an exchange rate are not included: %2.</source>
        <translation>為替レートのない %1 行は含まれていません: %2。</translation>
    </message>
    <message>
        <source>1 row without a start date is not included.</source>
        <translation>開始日のない 1 行は含まれていません。</translation>
    </message>
    <message>
        <source>%1 rows without a start date are not included.</source>
        <translation>開始日のない %1 行は含まれていません。</translation>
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
        <translation>レポートファイルまたはフォルダーをここにドロップ</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>計算</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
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
        <translation>レポートを追加(&amp;A)…</translation>
    </message>
    <message>
        <source>Add Fol&amp;der…</source>
        <translation>フォルダーを追加(&amp;D)…</translation>
    </message>
    <message>
        <source>C&amp;lear List</source>
        <translation>リストをクリア(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>計算(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Import Payment Rates…</source>
        <translation>支払いレートをインポート(&amp;I)…</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>設定(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Exchange Rates</source>
        <translation>為替レート(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Export Results…</source>
        <translation>結果をエクスポート(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>結果(&amp;R)</translation>
    </message>
    <message>
        <source>Re&amp;venue</source>
        <translation>収益(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;About Revenue Importer</source>
        <translation>Revenue Importer について(&amp;A)</translation>
    </message>
    <message>
        <source>Import list</source>
        <translation>インポートリスト</translation>
    </message>
    <message>
        <source>The report files the next Calculate imports. Drop report files or folders here, or add them with File, Add Reports or Add Folder.</source>
        <translation>次回の計算でインポートされるレポートファイル。レポートファイルやフォルダーをここにドロップするか、「ファイル」メニューの「レポートを追加」または「フォルダーを追加」で追加します。</translation>
    </message>
    <message>
        <source>&amp;Open Recent</source>
        <translation>最近使った項目(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>Take the selected files off the import list</source>
        <translation>選択したファイルをインポートリストから外します</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Recalculate</source>
        <translation>再計算(&amp;R)</translation>
    </message>
    <message>
        <source>Price the stored revenue rows and show the totals, without importing</source>
        <translation>インポートせずに、保存済みの収益行をドルに換算して合計を表示します</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>接続(&amp;N)</translation>
    </message>
    <message>
        <source>Connect to the database server of the settings</source>
        <translation>設定のデータベースサーバーに接続します</translation>
    </message>
    <message>
        <source>Add Reports…</source>
        <translation>レポートを追加…</translation>
    </message>
    <message>
        <source>Choose report files to list for import</source>
        <translation>取り込むレポートファイルを選びます</translation>
    </message>
    <message>
        <source>Add Reports</source>
        <translation>レポートを追加</translation>
    </message>
    <message>
        <source>Fetch Reports…</source>
        <translation>レポートを取得…</translation>
    </message>
    <message>
        <source>Fetch financial reports from the store and import them</source>
        <translation>ストアから財務レポートを取得して取り込みます</translation>
    </message>
    <message>
        <source>Fetch Reports</source>
        <translation>レポートを取得</translation>
    </message>
    <message>
        <source>&amp;Move to a Server…</source>
        <translation>サーバーへ移動(&amp;M)…</translation>
    </message>
    <message>
        <source>Copy the revenue database to a MySQL or MariaDB server and use that server from now on</source>
        <translation>売上データベースを MySQL または MariaDB サーバーにコピーし、以後そのサーバーを使います</translation>
    </message>
    <message>
        <source>Set &amp;Up…</source>
        <translation>セットアップ(&amp;U)…</translation>
    </message>
    <message>
        <source>Choose where the revenue is kept and how reports are imported</source>
        <translation>収益の保存先とレポートの取り込み方法を選びます</translation>
    </message>
    <message>
        <source>&amp;Daily</source>
        <translation>日次販売(&amp;D)</translation>
    </message>
    <message>
        <source>Units and estimated proceeds by day from the store&apos;s daily reports</source>
        <translation>ストアの日次レポートによる日ごとの数量と推定収益</translation>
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
        <translation>ECB 参照レート (月平均)</translation>
    </message>
    <message>
        <source>Payment rate</source>
        <translation>支払いレート</translation>
    </message>
    <message>
        <source>Typed by hand</source>
        <translation>手入力</translation>
    </message>
    <message>
        <source>the currency table</source>
        <translation>通貨テーブル</translation>
    </message>
    <message>
        <source>Typed by hand, not saved yet</source>
        <translation>手入力 (未保存)</translation>
    </message>
    <message>
        <source>no rate for this month</source>
        <translation>この月のレートなし</translation>
    </message>
    <message>
        <source>no rate for this month: priced at %1 (%2, %3)</source>
        <translation>この月のレートなし: %1 で換算 (%2、%3)</translation>
    </message>
    <message>
        <source>%1 per unit of %2</source>
        <translation>%2 1 単位あたりの %1</translation>
    </message>
    <message>
        <source>the base currency</source>
        <translation>基準通貨</translation>
    </message>
</context>
<context>
    <name>MonthlyTableModel</name>
    <message>
        <source>Total</source>
        <translation>合計</translation>
    </message>
</context>
<context>
    <name>MoveController</name>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>The settings can only hold ASCII characters.</source>
        <translation>設定には ASCII 文字しか保存できません。</translation>
    </message>
    <message>
        <source>Name the MySQL or MariaDB server to move the data to.</source>
        <translation>データの移動先となる MySQL または MariaDB サーバーを指定してください。</translation>
    </message>
    <message>
        <source>The server cannot be used: %1. Write it as host, host:port or [IPv6 address]:port.</source>
        <translation>このサーバーは使えません: %1。ホスト、ホスト:ポート、または [IPv6 アドレス]:ポートの形で入力してください。</translation>
    </message>
    <message>
        <source>The CA file cannot be read: %1</source>
        <translation>CA ファイルを読み込めません: %1</translation>
    </message>
    <message>
        <source>Move to a Server</source>
        <translation>サーバーへ移動</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Your private database is kept until you delete it: %1</source>
        <translation>プライベートデータベースは削除するまで残ります: %1</translation>
    </message>
    <message>
        <source>The data on %1 stays there until you delete it.</source>
        <translation>%1 上のデータは削除するまでそのまま残ります。</translation>
    </message>
    <message>
        <source>Moved to %1</source>
        <translation>%1 へ移動しました</translation>
    </message>
    <message>
        <source>Copied %1 tables, %2 rows to %3; the settings now use it.</source>
        <translation>%1 個のテーブル、%2 行を %3 にコピーしました。設定は今後このサーバーを使います。</translation>
    </message>
    <message>
        <source>The empty tables %1 there were made afresh.</source>
        <translation>そこにあった空のテーブル %1 は作り直しました。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>接続しています…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>停止しています…</translation>
    </message>
    <message>
        <source>Copying %1 (table %2 of %3): %4 of %5 rows</source>
        <translation>%1 をコピー中 (テーブル %2/%3): %4/%5 行</translation>
    </message>
    <message>
        <source>%1 already holds revenue data</source>
        <translation>%1 にはすでに売上データがあります</translation>
    </message>
    <message>
        <source>Its tables %1 hold rows. Nothing was copied. Choose another server, or empty these tables there first.</source>
        <translation>そのテーブル %1 には行があります。何もコピーしていません。別のサーバーを選ぶか、先にそこのテーブルを空にしてください。</translation>
    </message>
    <message>
        <source>%1 is where the data is now</source>
        <translation>データはすでに %1 にあります</translation>
    </message>
    <message>
        <source>Nothing was copied. Choose another server.</source>
        <translation>何もコピーしていません。別のサーバーを選んでください。</translation>
    </message>
    <message>
        <source>The data could not be read</source>
        <translation>データを読み込めませんでした</translation>
    </message>
    <message>
        <source>Table %1: %2</source>
        <translation>テーブル %1: %2</translation>
    </message>
    <message>
        <source>The copy to %1 failed</source>
        <translation>%1 へのコピーに失敗しました</translation>
    </message>
    <message>
        <source>The copy to %1 is not whole</source>
        <translation>%1 へのコピーは不完全です</translation>
    </message>
    <message>
        <source>The table %1 holds %2 rows here and %3 there.</source>
        <translation>テーブル %1 の行数はこちらが %2、移動先が %3 です。</translation>
    </message>
    <message>
        <source>The move was stopped</source>
        <translation>移動を停止しました</translation>
    </message>
    <message>
        <source>The settings are unchanged.</source>
        <translation>設定は変更していません。</translation>
    </message>
    <message>
        <source>%1 now holds part of a copy: delete the database %2 there before moving to it again.</source>
        <translation>%1 には途中までのコピーが残っています。再び移動する前に、そこのデータベース %2 を削除してください。</translation>
    </message>
</context>
<context>
    <name>MoveToServer</name>
    <message>
        <source>Move to a Server</source>
        <translation>サーバーへ移動</translation>
    </message>
    <message>
        <source>Copies every table of your revenue database to a MySQL or MariaDB server, checks the rows on both sides, then uses that server from now on. The data here stays until you delete it.</source>
        <translation>売上データベースのすべてのテーブルを MySQL または MariaDB サーバーにコピーし、両側の行数を確認してから、以後そのサーバーを使います。ここにあるデータは削除するまで残ります。</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>サーバー(&amp;S):</translation>
    </message>
    <message>
        <source>db.example.com, host:port or [IPv6 address]:port</source>
        <translation>db.example.com、ホスト:ポート、または [IPv6 アドレス]:ポート</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>ユーザー(&amp;U):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>接続を暗号化する (TLS)(&amp;E)</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>TLS を必須とし、サーバーの証明書と名前を検証します。TLS がなければ接続は失敗します。</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>CA ファイル(&amp;F):</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>システムの信頼済み認証局</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>サーバー証明書に署名した認証局の PEM ファイル。</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>選択(&amp;H)…</translation>
    </message>
</context>
<context>
    <name>PeriodPicker</name>
    <message>
        <source>Period</source>
        <translation>期間</translation>
    </message>
    <message>
        <source>The months shown: every month, a period counted from today&apos;s month, or a range of months</source>
        <translation>表示する月：すべて、今月を基準にした期間、または月の範囲</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>今月</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>先月</translation>
    </message>
    <message>
        <source>This quarter</source>
        <translation>今四半期</translation>
    </message>
    <message>
        <source>Year to date</source>
        <translation>年初来</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>過去12か月</translation>
    </message>
    <message>
        <source>Range…</source>
        <translation>期間指定…</translation>
    </message>
    <message>
        <source>First month of the range</source>
        <translation>範囲の最初の月</translation>
    </message>
    <message>
        <source>Last month of the range</source>
        <translation>範囲の最後の月</translation>
    </message>
</context>
<context>
    <name>Prefs</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>サーバー(&amp;S):</translation>
    </message>
    <message>
        <source>localhost, host:port or [IPv6 address]:port</source>
        <translation>localhost、ホスト:ポート、または [IPv6 アドレス]:ポート</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>ユーザー(&amp;U):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>TLS を必須とし、サーバーの証明書と名前を検証します。TLS がなければ接続は失敗します。</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>CA ファイル(&amp;F):</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>システムの信頼済み認証局</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>サーバーの証明書に署名した認証局の PEM ファイル。</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>選択(&amp;H)…</translation>
    </message>
    <message>
        <source>A report is stored whole or not at all, also when the connection is lost or the import is stopped.</source>
        <translation>レポートは全体が保存されるか、まったく保存されないかのどちらかです。接続が切れたりインポートを停止したりした場合も同じです。</translation>
    </message>
    <message>
        <source>A report whose bytes were imported before is not read again. A corrected report is imported.</source>
        <translation>以前にインポートしたものと同じバイトのレポートは再度読み込みません。修正されたレポートはインポートされます。</translation>
    </message>
    <message>
        <source>A revenues table created afresh keeps text SKUs and ten-digit Apple identifiers as the store writes them. An existing table is never changed.</source>
        <translation>新しく作成した収益テーブルは、テキストの SKU と 10 桁の Apple ID をストアが書いたとおりに保存します。既存のテーブルは変更されません。</translation>
    </message>
    <message>
        <source>Rates per month (ECB, payment or typed) in the base currency, kept in monthly_rates.</source>
        <translation>月ごとのレート (ECB、支払い、または入力値) を基準通貨で monthly_rates に保存します。</translation>
    </message>
    <message>
        <source>&amp;Base currency:</source>
        <translation>基準通貨(&amp;B):</translation>
    </message>
    <message>
        <source>USD</source>
        <translation>USD</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>ストア</translation>
    </message>
    <message>
        <source>Issuer ID:</source>
        <translation>発行者 ID:</translation>
    </message>
    <message>
        <source>The issuer ID of the team&apos;s API keys (Users and Access, Integrations).</source>
        <translation>チームの API キーの発行者 ID (ユーザーとアクセス、統合)。</translation>
    </message>
    <message>
        <source>Key ID:</source>
        <translation>キー ID:</translation>
    </message>
    <message>
        <source>The ID of the team key (not an individual key) that may read finance reports.</source>
        <translation>財務レポートを読めるチームキー (個人キーではない) の ID。</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>キー:</translation>
    </message>
    <message>
        <source>No key in the keyring</source>
        <translation>キーチェーンにキーがありません</translation>
    </message>
    <message>
        <source>The vendor number on your reports, such as 80012345.</source>
        <translation>レポートに記載されたベンダー番号 (例: 80012345)。</translation>
    </message>
    <message>
        <source>https://api.appstoreconnect.apple.com</source>
        <translation>https://api.appstoreconnect.apple.com</translation>
    </message>
    <message>
        <source>The store&apos;s API address. http:// only for a server on this machine.</source>
        <translation>ストアの API アドレス。http:// はこのマシン上のサーバーに限ります。</translation>
    </message>
    <message>
        <source>Reports folder:</source>
        <translation>レポートフォルダー:</translation>
    </message>
    <message>
        <source>~/Documents/Reports</source>
        <translation>~/Documents/Reports</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>選択…</translation>
    </message>
    <message>
        <source>Key file:</source>
        <translation>キーファイル:</translation>
    </message>
    <message>
        <source>none: the key in the keyring</source>
        <translation>なし: キーチェーンのキー</translation>
    </message>
    <message>
        <source>For scheduled jobs: a .p8 file used instead of the keyring&apos;s key. Only you may read it (chmod 600).</source>
        <translation>スケジュールされたジョブ用: キーチェーンのキーの代わりに使う .p8 ファイル。本人だけが読めるようにしてください (chmod 600)。</translation>
    </message>
    <message>
        <source>A changed server, user, password or encryption connects at once; the two table switches, the identifier form and pricing by month take effect at the next start.</source>
        <translation>サーバー、ユーザー、パスワード、暗号化を変更するとすぐに接続し直します。2 つのテーブルのスイッチ、識別子の形式、月ごとの換算は次回の起動時に有効になります。</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>接続を暗号化する (TLS)(&amp;E)</translation>
    </message>
    <message>
        <source>Create the &amp;revenues table afresh at start (deletes all revenue rows)</source>
        <translation>起動時に収益テーブルを作り直す (すべての収益行を削除)(&amp;R)</translation>
    </message>
    <message>
        <source>Create the currency &amp;table afresh at start (default rates)</source>
        <translation>起動時に通貨テーブルを作り直す (既定のレート)(&amp;T)</translation>
    </message>
    <message>
        <source>Open the SQL &amp;log after importing</source>
        <translation>インポート後に SQL ログを開く(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Import each report as one transaction</source>
        <translation>各レポートを 1 つのトランザクションとしてインポート(&amp;I)</translation>
    </message>
    <message>
        <source>S&amp;kip reports that were already imported</source>
        <translation>インポート済みのレポートをスキップ(&amp;K)</translation>
    </message>
    <message>
        <source>Store product i&amp;dentifiers as text</source>
        <translation>製品識別子をテキストとして保存(&amp;D)</translation>
    </message>
    <message>
        <source>Price each row at the rate of its &amp;month</source>
        <translation>各行をその月のレートで価格付け(&amp;M)</translation>
    </message>
    <message>
        <source>Choose .p&amp;8…</source>
        <translation>.p8 を選択(&amp;8)…</translation>
    </message>
    <message>
        <source>&amp;Vendor number:</source>
        <translation>ベンダー番号(&amp;V):</translation>
    </message>
    <message>
        <source>Store &amp;API:</source>
        <translation>ストア API(&amp;A):</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>データベース:</translation>
    </message>
    <message>
        <source>A private database &amp;on this computer</source>
        <translation>このコンピューター上のプライベートデータベース(&amp;O)</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer. User and password are not needed.</source>
        <translation>あなた専用に動く MariaDB。データはホームフォルダーにあり、他のユーザーや他のコンピューターからは接続できません。ユーザーとパスワードは不要です。</translation>
    </message>
    <message>
        <source>A M&amp;ySQL or MariaDB server</source>
        <translation>MySQL または MariaDB サーバー(&amp;Y)</translation>
    </message>
    <message>
        <source>Import lar&amp;ge reports in bulk</source>
        <translation>大きなレポートを一括でインポート(&amp;G)</translation>
    </message>
    <message>
        <source>A report&apos;s rows go to the server many at a time, each report in one transaction: a finance detail report of a million rows in seconds instead of a minute.</source>
        <translation>レポートの行をまとめてサーバーに送り、各レポートを 1 つのトランザクションで保存します。100 万行の財務詳細レポートが 1 分ではなく数秒で終わります。</translation>
    </message>
</context>
<context>
    <name>PrefsController</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The key could not be stored in the keyring. Choose it again once the keyring is unlocked.</source>
        <translation>キーをキーチェーンに保存できませんでした。キーチェーンのロックを解除してから、もう一度選択してください。</translation>
    </message>
    <message>
        <source>The Store&apos;s Private Key</source>
        <translation>ストアの秘密鍵</translation>
    </message>
    <message>
        <source>Private keys (*.p8 *.pem);;All files (*)</source>
        <translation>秘密鍵 (*.p8 *.pem);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The store&apos;s key is the .p8 file offered once when the key was made.</source>
        <translation>%1 は使用できません: %2。ストアのキーは、キーの作成時に一度だけ提供される .p8 ファイルです。</translation>
    </message>
    <message>
        <source>Reports Folder</source>
        <translation>レポートフォルダー</translation>
    </message>
    <message>
        <source>The key file below is used</source>
        <translation>下のキーファイルを使用します</translation>
    </message>
    <message>
        <source>Chosen: stored in the keyring at OK</source>
        <translation>選択済み: OK でキーチェーンに保存されます</translation>
    </message>
    <message>
        <source>In the keyring</source>
        <translation>キーチェーン内</translation>
    </message>
    <message>
        <source>No key in the keyring</source>
        <translation>キーチェーンにキーがありません</translation>
    </message>
    <message>
        <source>Certificate Authority</source>
        <translation>認証局</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>証明書 (*.pem *.crt *.cer);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds characters that are not ASCII. The settings can only hold ASCII characters.</source>
        <translation>フィールド「%1」に ASCII 以外の文字が含まれています。設定には ASCII 文字しか保存できません。</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2. Write the server as host, host:port or [IPv6 address]:port.</source>
        <translation>フィールド「%1」は使用できません: %2。サーバーは ホスト、ホスト:ポート、または [IPv6 アドレス]:ポート の形で書いてください。</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>サーバー</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2.</source>
        <translation>フィールド「%1」は使用できません: %2。</translation>
    </message>
    <message>
        <source>Store API</source>
        <translation>ストア API</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds a path longer than %2 characters.</source>
        <translation>フィールド「%1」のパスが %2 文字を超えています。</translation>
    </message>
    <message>
        <source>Reports folder</source>
        <translation>レポートフォルダー</translation>
    </message>
    <message>
        <source>Key file</source>
        <translation>キーファイル</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>CA ファイル</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; names no file that can be read: %2</source>
        <translation>フィールド「%1」は読み取れるファイルを指していません: %2</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; must be a currency code of three capital letters, such as USD or EUR.</source>
        <translation>フィールド「%1」は USD や EUR のような大文字 3 文字の通貨コードでなければなりません。</translation>
    </message>
    <message>
        <source>Base currency</source>
        <translation>基準通貨</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Issuer ID</source>
        <translation>発行者 ID</translation>
    </message>
    <message>
        <source>Key ID</source>
        <translation>キー ID</translation>
    </message>
    <message>
        <source>Vendor number</source>
        <translation>ベンダー番号</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer. User and password are not needed.</source>
        <translation>あなた専用に動く MariaDB。データはホームフォルダーにあり、他のユーザーや他のコンピューターからは接続できません。ユーザーとパスワードは不要です。</translation>
    </message>
</context>
<context>
    <name>ProblemsText</name>
    <message>
        <source>The connection to the server was lost while importing %1: 1 row of it was stored before the loss. Later files were not imported, and the rows were not priced.</source>
        <translation>%1 のインポート中にサーバーとの接続が切れました。そのうち 1 行は切断前に保存されました。以降のファイルはインポートされず、行は換算されていません。</translation>
    </message>
    <message>
        <source>The connection to the server was lost while importing %1: %2 rows of it were stored before the loss. Later files were not imported, and the rows were not priced.</source>
        <translation>%1 のインポート中にサーバーとの接続が切れました。そのうち %2 行は切断前に保存されました。以降のファイルはインポートされず、行は換算されていません。</translation>
    </message>
    <message>
        <source> One more row may have been stored: the server&apos;s answer to it never came.</source>
        <translation> さらに 1 行が保存されている可能性があります。その行へのサーバーの応答は届きませんでした。</translation>
    </message>
    <message>
        <source>%1 files could not be read to their end; the first: %2 (%3).</source>
        <translation>%1 個のファイルを最後まで読めませんでした。最初のファイル: %2 (%3)。</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): none of its rows were kept.</source>
        <translation>%1 を最後まで読めませんでした (%2)。その行は 1 行も残されていません。</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): 1 row before that point was stored.</source>
        <translation>%1 を最後まで読めませんでした (%2)。その位置より前の 1 行が保存されました。</translation>
    </message>
    <message>
        <source>%1 could not be read to its end (%2): %3 rows before that point were stored.</source>
        <translation>%1 を最後まで読めませんでした (%2)。その位置より前の %3 行が保存されました。</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 個のファイル</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 個のファイル</translation>
    </message>
    <message>
        <source>1 row in %1 was rejected by the server. The first error: %2</source>
        <translation>%1 の 1 行がサーバーに拒否されました。最初のエラー: %2</translation>
    </message>
    <message>
        <source>%1 rows in %2 were rejected by the server. The first error: %3</source>
        <translation>%2 の %1 行がサーバーに拒否されました。最初のエラー: %3</translation>
    </message>
    <message>
        <source>1 row has a text product identifier (such as %1) and is counted under 0. Turn on &quot;Store product identifiers as text&quot; and create the revenues table afresh to keep it.</source>
        <translation>1 行の製品識別子がテキスト (例: %1) のため、0 として数えられています。残すには「製品識別子をテキストとして保存」をオンにし、売上テーブルを新しく作成してください。</translation>
    </message>
    <message>
        <source>%1 rows have text product identifiers (such as %2) and are counted under 0. Turn on &quot;Store product identifiers as text&quot; and create the revenues table afresh to keep them.</source>
        <translation>%1 行の製品識別子がテキスト (例: %2) のため、0 として数えられています。残すには「製品識別子をテキストとして保存」をオンにし、売上テーブルを新しく作成してください。</translation>
    </message>
    <message>
        <source>The server refused the product titles of %1 (%2): its rows were stored, but results name its new products by identifier only.</source>
        <translation>サーバーが %1 の製品タイトルを拒否しました (%2)。行は保存されましたが、結果では新しい製品は識別子でのみ表示されます。</translation>
    </message>
    <message>
        <source>The server refused the product titles of %1 files; the first: %2 (%3). Their rows were stored, but results name their new products by identifier only.</source>
        <translation>サーバーが %1 個のファイルの製品タイトルを拒否しました。最初のファイル: %2 (%3)。行は保存されましたが、結果では新しい製品は識別子でのみ表示されます。</translation>
    </message>
    <message>
        <source>The SQL log could not be written (%1): statements the server accepted are missing from it.</source>
        <translation>SQL ログを書き込めませんでした (%1)。サーバーが受け付けた文がログにありません。</translation>
    </message>
    <message>
        <source>The SQL log is %1.</source>
        <translation>SQL ログは %1 です。</translation>
    </message>
    <message>
        <source>%1: 1 row stored, the report says %2</source>
        <translation>%1: 1 行を保存しましたが、レポートでは %2 行です</translation>
    </message>
    <message>
        <source>%1: %2 rows stored, the report says %3</source>
        <translation>%1: %2 行を保存しましたが、レポートでは %3 行です</translation>
    </message>
    <message>
        <source>%1: 1 unit stored, the report says %2</source>
        <translation>%1: 1 単位を保存しましたが、レポートでは %2 単位です</translation>
    </message>
    <message>
        <source>%1: %2 units stored, the report says %3</source>
        <translation>%1: %2 単位を保存しましたが、レポートでは %3 単位です</translation>
    </message>
    <message>
        <source>%1: 1 unit stored for %2 in %3, the report says %4</source>
        <translation>%1: %2 (%3) について 1 単位を保存しましたが、レポートでは %4 単位です</translation>
    </message>
    <message>
        <source>%1: %2 units stored for %3 in %4, the report says %5</source>
        <translation>%1: %3 (%4) について %2 単位を保存しましたが、レポートでは %5 単位です</translation>
    </message>
    <message>
        <source>%1: a total amount of %2 stored, the report says %3</source>
        <translation>%1: 合計金額 %2 を保存しましたが、レポートでは %3 です</translation>
    </message>
    <message>
        <source>%1: %2 %3 stored for %4, the report says %5</source>
        <translation>%1: %4 について %2 %3 を保存しましたが、レポートでは %5 です</translation>
    </message>
    <message>
        <source>%1: the report&apos;s footer disagrees with its lines: %2 %3, its lines %4</source>
        <translation>%1: レポートのフッターが明細行と一致しません: %2 %3、明細行では %4</translation>
    </message>
    <message>
        <source>%1: the report&apos;s summary disagrees with its lines: %2 for %3 in %4 %5, its lines %6</source>
        <translation>%1: レポートの集計が明細行と一致しません: %3 (%4) の %2 %5、明細行では %6</translation>
    </message>
    <message>
        <source>%1: the report&apos;s lines disagree: Extended Partner Share sums to %2, Quantity × Partner Share to %3</source>
        <translation>%1: レポートの明細行が食い違っています: Extended Partner Share の合計は %2、Quantity × Partner Share は %3</translation>
    </message>
    <message>
        <source>%1 is now stored twice (imported before on %2)</source>
        <translation>%1 は二重に保存されました (%2 に一度インポート済み)</translation>
    </message>
    <message>
        <source>1 regional report</source>
        <translation>1 件の地域別レポート</translation>
    </message>
    <message>
        <source>%1 regional reports</source>
        <translation>%1 件の地域別レポート</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 と %2</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <extracomment>How a month and its year are written, as a QDate format: &quot;MMMM yyyy&quot; gives &quot;January 2024&quot;.</extracomment>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>%1 is now stored twice: from %2</source>
        <translation>%1 は二重に保存されています: %2 から</translation>
    </message>
</context>
<context>
    <name>RateSourceText</name>
    <message>
        <source>payment</source>
        <translation>支払い</translation>
    </message>
    <message>
        <source>manual</source>
        <translation>手入力</translation>
    </message>
    <message>
        <source>ECB</source>
        <translation>ECB</translation>
    </message>
    <message>
        <source>base</source>
        <translation>基準</translation>
    </message>
    <message>
        <source>currency table</source>
        <translation>通貨テーブル</translation>
    </message>
</context>
<context>
    <name>RateText</name>
    <message>
        <source>“%1” is not a number</source>
        <translation>「%1」は数値ではありません</translation>
    </message>
    <message>
        <source>a rate must be a finite number</source>
        <translation>レートは有限の数値でなければなりません</translation>
    </message>
    <message>
        <source>a rate must be more than 0</source>
        <translation>レートは 0 より大きくなければなりません</translation>
    </message>
</context>
<context>
    <name>ResultsController</name>
    <message>
        <source>Export Results</source>
        <translation>結果のエクスポート</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV ファイル (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The results could not be exported.</source>
        <translation>結果をエクスポートできませんでした。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>識別子</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Total ($)</source>
        <translation>合計 ($)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>A row per product: identifier, title, pieces and revenue. The total is in the table below it.</source>
        <translation>製品ごとに 1 行: 識別子、タイトル、個数、収益。合計はその下の表にあります。</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>The total of every product, whatever the filter shows</source>
        <translation>フィルターの表示にかかわらず、すべての製品の合計</translation>
    </message>
    <message>
        <source>Filter results</source>
        <translation>結果の絞り込み</translation>
    </message>
    <message>
        <source>Shows only the products whose identifier or title holds this text</source>
        <translation>識別子またはタイトルにこのテキストを含む製品だけを表示します</translation>
    </message>
    <message>
        <source>Filter by identifier or title</source>
        <translation>識別子またはタイトルで絞り込み</translation>
    </message>
    <message>
        <source>not priced</source>
        <translation>未換算</translation>
    </message>
    <message>
        <source>not priced: no rate for these rows&apos; currency</source>
        <translation>未換算: これらの行の通貨のレートがありません</translation>
    </message>
    <message>
        <source>IDENTIFIER</source>
        <translation>識別子</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>PIECES</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>TOT ($)</source>
        <translation>合計 ($)</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>フィルターをクリア</translation>
    </message>
    <message>
        <source>TOT: </source>
        <translation>合計: </translation>
    </message>
    <message>
        <source>Period</source>
        <translation>期間</translation>
    </message>
    <message>
        <source>The revenue months whose totals are shown</source>
        <translation>合計を表示する売上月</translation>
    </message>
    <message>
        <source>The period&apos;s totals could not be read: %1</source>
        <translation>期間の合計を読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>Change against %1</source>
        <translation>%1 との比較</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n products: %2 · all: %3</source>
        <translation>
            <numerusform>%n 製品中 %1 件: %2 · 全体: %3</numerusform>
        </translation>
    </message>
    <message>
        <source>UNITS</source>
        <translation>販売数</translation>
    </message>
    <message>
        <source>report rows</source>
        <translation>レポートの行数</translation>
    </message>
    <message>
        <source>Units sold, refunds subtracted</source>
        <translation>販売数（返金分を差し引き）</translation>
    </message>
    <message>
        <source>vs Prev.</source>
        <translation>前期比</translation>
    </message>
    <message>
        <source>YoY</source>
        <translation>前年比</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>販売数</translation>
    </message>
    <message>
        <source>TOT (%1)</source>
        <translation>合計 (%1)</translation>
    </message>
    <message>
        <source>Each app with its in-app purchases beneath it and their subtotal</source>
        <translation>各アプリの下にそのアプリ内課金と小計を表示します</translation>
    </message>
    <message>
        <source>The apps&apos; in-app purchases could not be read: %1</source>
        <translation>アプリ内課金を読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>小計</translation>
    </message>
</context>
<context>
    <name>ResultsWindow</name>
    <message>
        <source>Results</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Group by &amp;App</source>
        <translation>アプリ別にまとめる(&amp;A)</translation>
    </message>
</context>
<context>
    <name>RevenueController</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>All products</source>
        <translation>すべての製品</translation>
    </message>
    <message>
        <source>The revenue rows could not be read.</source>
        <translation>収益行を読み込めませんでした。</translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation>収益行はまだありません</translation>
    </message>
    <message>
        <source>product %1</source>
        <translation>製品 %1</translation>
    </message>
    <message>
        <source>US dollars</source>
        <translation>米ドル</translation>
    </message>
    <message>
        <source>Revenue by month, %1</source>
        <translation>月別収益 (%1)</translation>
    </message>
    <message>
        <source>Revenue by year, %1</source>
        <translation>年別収益 (%1)</translation>
    </message>
    <message>
        <source>Revenue by quarter, %1</source>
        <translation>四半期別収益 (%1)</translation>
    </message>
    <message>
        <source>%1
Product %2: %3</source>
        <translation>%1
製品 %2: %3</translation>
    </message>
    <message>
        <source>Revenue by country, %1</source>
        <translation>国別収益 (%1)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Units by month</source>
        <translation>月別数量</translation>
    </message>
    <message>
        <source>%1
Product %2: %3 units</source>
        <translation>%1
製品 %2: %3 個</translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation>エクスポートするグラフがありません。</translation>
    </message>
    <message>
        <source>Cannot draw the chart as %1.</source>
        <translation>グラフを %1 として描画できません。</translation>
    </message>
    <message>
        <source>Export Table</source>
        <translation>表のエクスポート</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>The table was not exported</source>
        <translation>表はエクスポートされませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>グラフのエクスポート</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG image (*.svg)</source>
        <translation>PNG 画像 (*.png);;SVG 画像 (*.svg)</translation>
    </message>
    <message>
        <source>The chart was not exported</source>
        <translation>グラフはエクスポートされませんでした</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>At most %1 products are shown apart: uncheck one first.</source>
        <translation>個別に表示できる製品は最大 %1 個です: 先にどれかのチェックを外してください。</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>1 product</source>
        <translation>1 製品</translation>
    </message>
    <message>
        <source>%1 products, %2 of them apart and %3 as Other</source>
        <translation>%1 製品 (うち %2 製品は個別、%3 製品は「その他」)</translation>
    </message>
    <message>
        <source>%1 products</source>
        <translation>%1 製品</translation>
    </message>
    <message>
        <source>Revenue by month: no revenue in the range</source>
        <translation>月別収益: 期間内に収益はありません</translation>
    </message>
    <message>
        <source>Revenue by country: no revenue in the range</source>
        <translation>国別収益: 期間内に収益はありません</translation>
    </message>
    <message>
        <source>Units by month: no units in the range</source>
        <translation>月別数量: 期間内に販売数はありません</translation>
    </message>
    <message>
        <source>Revenue by month, %1, %2, total %3 %4</source>
        <translation>月別収益、%1、%2、合計 %3 %4</translation>
    </message>
    <message>
        <source>Revenue by year, %1, %2, total %3 %4</source>
        <translation>年別収益、%1、%2、合計 %3 %4</translation>
    </message>
    <message>
        <source>Revenue by quarter, %1, %2, total %3 %4</source>
        <translation>四半期別収益、%1、%2、合計 %3 %4</translation>
    </message>
    <message>
        <source>Units by month, %1, %2, total %3 units</source>
        <translation>月別数量、%1、%2、合計 %3 個</translation>
    </message>
    <message>
        <source>1 country</source>
        <translation>1 か国</translation>
    </message>
    <message>
        <source>%1 countries</source>
        <translation>%1 か国</translation>
    </message>
    <message>
        <source>%1 and others</source>
        <translation>%1 およびその他</translation>
    </message>
    <message>
        <source>Revenue by country, %1, %2, the most from %3, total %4 %5</source>
        <translation>国別収益、%1、%2、最多は %3、合計 %4 %5</translation>
    </message>
    <message>
        <source>%1
%2 other products: %3</source>
        <translation>%1
その他の %2 製品: %3</translation>
    </message>
    <message>
        <source>%1
%2 other products: %3 units</source>
        <translation>%1
その他の %2 製品: %3 個</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>Units by year</source>
        <translation>年別数量</translation>
    </message>
    <message>
        <source>Units by quarter</source>
        <translation>四半期別数量</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <source>Units by year, %1, %2, total %3 units</source>
        <translation>年別数量、%1、%2、合計 %3 個</translation>
    </message>
    <message>
        <source>Units by quarter, %1, %2, total %3 units</source>
        <translation>四半期別数量、%1、%2、合計 %3 個</translation>
    </message>
    <message>
        <source>%1 Q%2</source>
        <extracomment>A quarter on a chart&apos;s axis: %1 the year, %2 the quarter&apos;s number (1 to 4).</extracomment>
        <translation>%1年Q%2</translation>
    </message>
    <message>
        <source>No fiscal month has both daily sales and a financial report yet.</source>
        <translation>日次の売上と財務レポートの両方がある会計月はまだありません。</translation>
    </message>
    <message>
        <source>The estimates could not be read: %1</source>
        <translation>推定値を読み込めませんでした: %1</translation>
    </message>
</context>
<context>
    <name>RevenueWindow</name>
    <message>
        <source>Revenue</source>
        <translation>収益</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>開始(&amp;F):</translation>
    </message>
    <message>
        <source>The first month shown</source>
        <translation>表示する最初の月</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>終了(&amp;T):</translation>
    </message>
    <message>
        <source>The last month shown</source>
        <translation>表示する最後の月</translation>
    </message>
    <message>
        <source>&amp;Product:</source>
        <translation>製品(&amp;P):</translation>
    </message>
    <message>
        <source>The product (vendor identifier) shown</source>
        <translation>表示する製品 (ベンダー識別子)</translation>
    </message>
    <message>
        <source>By &amp;Month</source>
        <translation>月別(&amp;M)</translation>
    </message>
    <message>
        <source>By &amp;Country</source>
        <translation>国別(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Units</source>
        <translation>数量(&amp;U)</translation>
    </message>
    <message>
        <source>No revenue rows yet</source>
        <translation>収益行はまだありません</translation>
    </message>
    <message>
        <source>Save the month × product table shown as CSV</source>
        <translation>表示中の月 × 製品の表を CSV として保存します</translation>
    </message>
    <message>
        <source>Save the chart shown as PNG or SVG</source>
        <translation>表示中のグラフを PNG または SVG として保存します</translation>
    </message>
    <message>
        <source>Export C&amp;hart…</source>
        <translation>グラフをエクスポート(&amp;H)…</translation>
    </message>
    <message>
        <source>Revenue by month chart</source>
        <translation>月別収益グラフ</translation>
    </message>
    <message>
        <source>Revenue by country chart</source>
        <translation>国別収益グラフ</translation>
    </message>
    <message>
        <source>Units by month chart</source>
        <translation>月別数量グラフ</translation>
    </message>
    <message>
        <source>T&amp;able</source>
        <translation>表(&amp;A)</translation>
    </message>
    <message>
        <source>Revenue by month and product</source>
        <translation>月別・製品別の収益</translation>
    </message>
    <message>
        <source>A row per month and a column per product, with totals</source>
        <translation>月ごとに 1 行、製品ごとに 1 列 (合計付き)</translation>
    </message>
    <message>
        <source>By Cu&amp;rrency</source>
        <translation>通貨別(&amp;R)</translation>
    </message>
    <message>
        <source>Revenue by currency</source>
        <translation>通貨別収益</translation>
    </message>
    <message>
        <source>&amp;Shown apart:</source>
        <translation>個別表示(&amp;S):</translation>
    </message>
    <message>
        <source>The products drawn on their own; the rest are summed as Other</source>
        <translation>個別に描画する製品。残りは「その他」として合計されます</translation>
    </message>
    <message>
        <source>Products shown apart</source>
        <translation>個別表示の製品</translation>
    </message>
    <message>
        <source>Checked products are drawn on their own, at most nine; the others are summed as Other</source>
        <translation>チェックした製品 (最大 9 個) は個別に描画され、残りは「その他」として合計されます</translation>
    </message>
    <message>
        <source>Show the nine products with the most revenue in the range apart</source>
        <translation>期間内の収益上位 9 製品を個別に表示します</translation>
    </message>
    <message>
        <source>Top &amp;9</source>
        <translation>上位 9(&amp;9)</translation>
    </message>
    <message>
        <source>E&amp;xport Table…</source>
        <translation>表をエクスポート(&amp;X)…</translation>
    </message>
    <message>
        <source>P&amp;eriod:</source>
        <translation>期間(&amp;E):</translation>
    </message>
    <message>
        <source>The months shown: all, a span up to this month, or the range below</source>
        <translation>表示する月: すべて、今月までの期間、または下の範囲</translation>
    </message>
    <message>
        <source>Search the products</source>
        <translation>製品を検索</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Show or hide the list of the products shown apart</source>
        <translation>個別表示する製品の一覧を表示または非表示</translation>
    </message>
    <message>
        <source>Shown apart</source>
        <translation>個別表示</translation>
    </message>
    <message>
        <source>Estimates &amp;vs. Paid</source>
        <translation>推定と支払い(&amp;V)</translation>
    </message>
    <message>
        <source>The store&apos;s daily figures are estimates: they do not match the payments to the cent (exchange rates, returns, timing).</source>
        <translation>ストアの日次の数字は推定値です。為替レート、返金、計上時期の違いにより、支払額とは1セント単位では一致しません。</translation>
    </message>
    <message>
        <source>Estimates vs. paid</source>
        <translation>推定と支払い</translation>
    </message>
    <message>
        <source>A row per fiscal month and currency: the daily estimates summed, what was paid, and the difference</source>
        <translation>会計月と通貨ごとに1行: 日次推定値の合計、支払額、差額</translation>
    </message>
    <message>
        <source>No fiscal month has both daily sales and a financial report yet.</source>
        <translation>日次の売上と財務レポートの両方がある会計月はまだありません。</translation>
    </message>
</context>
<context>
    <name>SetUp</name>
    <message>
        <source>Set Up Revenue Importer</source>
        <translation>Revenue Importer のセットアップ</translation>
    </message>
    <message>
        <source>Where to keep the revenue</source>
        <translation>売上の保存先</translation>
    </message>
    <message>
        <source>A &amp;private database on this computer</source>
        <translation>このコンピューター上のプライベートデータベース(&amp;P)</translation>
    </message>
    <message>
        <source>MariaDB run for you alone, its data in your home folder, reached by no other user or computer.</source>
        <translation>あなた専用に動く MariaDB。データはホームフォルダーにあり、他のユーザーや他のコンピューターからは接続できません。</translation>
    </message>
    <message>
        <source>A &amp;MySQL or MariaDB server</source>
        <translation>MySQL または MariaDB サーバー(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>サーバー(&amp;S):</translation>
    </message>
    <message>
        <source>localhost, host:port or [IPv6 address]:port</source>
        <translation>localhost、ホスト:ポート、または [IPv6 アドレス]:ポート</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>ユーザー(&amp;U):</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>パスワード(&amp;W):</translation>
    </message>
    <message>
        <source>&amp;Encrypt the connection (TLS)</source>
        <translation>接続を暗号化する (TLS)(&amp;E)</translation>
    </message>
    <message>
        <source>Requires TLS and verifies the server&apos;s certificate and name; without it the connection fails.</source>
        <translation>TLS を必須とし、サーバーの証明書と名前を検証します。TLS がなければ接続は失敗します。</translation>
    </message>
    <message>
        <source>CA &amp;file:</source>
        <translation>CA ファイル(&amp;F):</translation>
    </message>
    <message>
        <source>the system&apos;s trusted authorities</source>
        <translation>システムの信頼済み認証局</translation>
    </message>
    <message>
        <source>The PEM file of the authority that signed the server&apos;s certificate.</source>
        <translation>サーバーの証明書に署名した認証局の PEM ファイル。</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>選択(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>接続をテスト(&amp;T)</translation>
    </message>
    <message>
        <source>Recommended for today&apos;s reports</source>
        <translation>現在のレポートに推奨</translation>
    </message>
    <message>
        <source>Keep product &amp;identifiers as written (text SKUs)</source>
        <translation>製品識別子を記載どおりに保存 (テキストの SKU)(&amp;I)</translation>
    </message>
    <message>
        <source>The revenues table keeps text SKUs and ten-digit Apple identifiers as the store writes them. An existing table is never changed.</source>
        <translation>売上テーブルはテキストの SKU と 10 桁の Apple 識別子をストアの記載どおりに保存します。既存のテーブルは変更しません。</translation>
    </message>
    <message>
        <source>S&amp;kip reports that were already imported</source>
        <translation>インポート済みのレポートをスキップ(&amp;K)</translation>
    </message>
    <message>
        <source>Price each row at the rate of its mo&amp;nth, in</source>
        <translation>各行をその月のレートで価格付け(&amp;N)、通貨:</translation>
    </message>
    <message>
        <source>Base currency</source>
        <translation>基準通貨</translation>
    </message>
    <message>
        <source>Fetch the E&amp;CB&apos;s exchange rates now</source>
        <translation>ECB の為替レートを今すぐ取得(&amp;C)</translation>
    </message>
    <message>
        <source>Set Up by &amp;Hand…</source>
        <translation>手動で設定(&amp;H)…</translation>
    </message>
    <message>
        <source>Store Ke&amp;y…</source>
        <translation>ストアのキー(&amp;Y)…</translation>
    </message>
    <message>
        <source>Optional: the store&apos;s key for fetching reports, kept in your keyring (in Settings).</source>
        <translation>任意: レポート取得用のストアのキー。キーリングに保存します (設定で)。</translation>
    </message>
</context>
<context>
    <name>SetUpController</name>
    <message>
        <source>Connected: %1</source>
        <translation>接続しました: %1</translation>
    </message>
    <message>
        <source>No MySQL or MariaDB server answers at %1.</source>
        <translation>%1 で応答する MySQL または MariaDB サーバーがありません。</translation>
    </message>
    <message>
        <source>The server name %1 is not known.</source>
        <translation>サーバー名 %1 が見つかりません。</translation>
    </message>
    <message>
        <source>The server refused this user name or password.</source>
        <translation>サーバーがこのユーザー名またはパスワードを拒否しました。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused. Choose the CA file that signed it.</source>
        <translation>サーバーの証明書が拒否されました。署名した CA ファイルを選んでください。</translation>
    </message>
    <message>
        <source>The server does not encrypt connections. Turn encryption off, or on at the server.</source>
        <translation>サーバーは接続を暗号化しません。ここで暗号化をオフにするか、サーバーで有効にしてください。</translation>
    </message>
    <message>
        <source>Not connected: %1</source>
        <translation>接続されていません: %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Not available: %1</source>
        <translation>利用できません: %1</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>サーバー</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds characters that are not ASCII. The settings can only hold ASCII characters.</source>
        <translation>フィールド「%1」に ASCII 以外の文字が含まれています。設定には ASCII 文字しか保存できません。</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; cannot be used: %2. Write the server as host, host:port or [IPv6 address]:port.</source>
        <translation>フィールド「%1」は使用できません: %2。サーバーは ホスト、ホスト:ポート、または [IPv6 アドレス]:ポート の形で書いてください。</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds a path longer than %2 characters.</source>
        <translation>フィールド「%1」のパスが %2 文字を超えています。</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>CA ファイル</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; names no file that can be read: %2</source>
        <translation>フィールド「%1」は読み取れるファイルを指していません: %2</translation>
    </message>
    <message>
        <source>Trying %1…</source>
        <translation>%1 に接続しています…</translation>
    </message>
    <message>
        <source>Set Up</source>
        <translation>セットアップ</translation>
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
        <translation>iTunes Store の売上レポートを MySQL データベースにインポートし、その米ドル換算額を表示します。</translation>
    </message>
    <message>
        <source>Report files or folders to list for import.</source>
        <translation>インポート用に一覧へ追加するレポートファイルまたはフォルダー。</translation>
    </message>
</context>
</TS>
