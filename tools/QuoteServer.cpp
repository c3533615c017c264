/*
 * Answers GET and HEAD on the quotes path with one CSV line that quoteLine() makes from the rates
 * given at construction; other methods get 405 and other paths 404.
 */
#include "QuoteServer.h"

#include <QDateTime>
#include <QUrlQuery>

#include <utility>

namespace {
constexpr char kQuotePath[] = "/d/quotes.csv";
} // namespace

QuoteServer::QuoteServer(RateTable rates, QObject* parent)
    : StandInServer(parent)
    , m_rates(std::move(rates))
{
}

void QuoteServer::answer(QTcpSocket* socket, const standin::Request& request)
{
    const bool headOnly = request.method == "HEAD";
    if (request.method != "GET" && !headOnly) {
        respond(socket, request.line, "405 Method Not Allowed", "text/plain",
                "method not allowed\n");
        return;
    }
    if (request.path != kQuotePath) {
        respond(socket, request.line, "404 Not Found", "text/plain", "not found\n", headOnly);
        return;
    }
    // FullyDecoded turns EURUSD%3DX into EURUSD=X, the form quoteLine() looks for; without an s
    // item the symbol is empty and the line says N/A.
    const QUrlQuery items(QString::fromLatin1(request.query));
    const QByteArray symbol =
        items.queryItemValue(QStringLiteral("s"), QUrl::FullyDecoded).toLatin1();
    respond(socket, request.line, "200 OK", "text/csv",
            quoteLine(m_rates, symbol, QDateTime::currentDateTime()) + "\r\n", headOnly);
}
