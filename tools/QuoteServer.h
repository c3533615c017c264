#pragma once

#include "QuoteRates.h"
#include "StandInServer.h"

// A minimal HTTP/1.1 server for "GET /d/quotes.csv?s=SYMBOL...": one request per connection,
// answered and closed, within the bounds every stand-in server keeps.
class QuoteServer : public standin::StandInServer
{
    Q_OBJECT
public:
    explicit QuoteServer(RateTable rates, QObject* parent = nullptr);

protected:
    void answer(QTcpSocket* socket, const standin::Request& request) override;

private:
    RateTable m_rates;
};
