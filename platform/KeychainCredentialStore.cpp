#include "KeychainCredentialStore.h"

#include "SecretWipe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace platform {
namespace {

// A locked keyring asks the user to unlock it: give them time to type, but never wait for
// good on a keyring whose prompt nobody can see.
constexpr int kJobTimeoutMs = 120 * 1000;

// Runs the job to its end; false when it failed or did not finish in time. The job deletes
// itself once finished, also when it finishes after we stopped waiting.
bool runJob(QKeychain::Job* job)
{
    if (QCoreApplication::instance() == nullptr) {
        delete job;
        return false;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    bool ok = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        ok = done->error() == QKeychain::NoError;
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) // nobody is waiting any more: drop every listener, the caller's too
        QObject::disconnect(job, &QKeychain::Job::finished, nullptr, nullptr);
    return finished && ok;
}

// Zeros a secret's bytes where they are, also for the copies that share them (the finished
// job's), instead of detaching a fresh copy as fill() would.
void wipeShared(QByteArray& secret)
{
    if (!secret.isEmpty())
        WipeSecret(const_cast<char*>(secret.constData()), std::size_t(secret.size()));
    secret.clear();
}

} // namespace

QString KeychainCredentialStore::serviceFor(const std::string& serverName)
{
    return QStringLiteral("Corvane:") + QString::fromUtf8(serverName);
}

bool KeychainCredentialStore::lookUp(const std::string& serverName, const std::string& userName,
                                     std::string& secret)
{
    auto* job = new QKeychain::ReadPasswordJob(serviceFor(serverName));
    job->setKey(QString::fromUtf8(userName));
    QByteArray value;
    QObject::connect(job, &QKeychain::Job::finished, job, [&value](QKeychain::Job* done) {
        if (done->error() == QKeychain::NoError)
            value = static_cast<QKeychain::ReadPasswordJob*>(done)->binaryData();
    });
    if (!runJob(job))
        return false;
    secret.assign(value.constData(), static_cast<std::size_t>(value.size()));
    wipeShared(value);
    return true;
}

bool KeychainCredentialStore::store(const std::string& serverName, const std::string& userName,
                                    const std::string& secret)
{
    auto* job = new QKeychain::WritePasswordJob(serviceFor(serverName));
    job->setKey(QString::fromUtf8(userName));
    QByteArray value(secret.data(), static_cast<qsizetype>(secret.size()));
    job->setBinaryData(value);
    const bool stored = runJob(job);
    wipeShared(value);
    return stored;
}

bool KeychainCredentialStore::remove(const std::string& serverName, const std::string& userName)
{
    auto* job = new QKeychain::DeletePasswordJob(serviceFor(serverName));
    job->setKey(QString::fromUtf8(userName));
    return runJob(job);
}

} // namespace platform
