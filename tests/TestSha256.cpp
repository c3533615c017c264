/*
 * Feeds one Sha256 the whole input and a second one the same bytes in uneven pieces, expects the
 * published digest from both, and checks Sha256OfStream on a temporary file.
 */
#include "Sha256.h"

#include <QtTest>

#include <cstdio>

// SHA-256 against the published test vectors, fed whole and in uneven pieces.
class TestSha256 : public QObject
{
    Q_OBJECT

private slots:
    void digest_data();
    void digest();
    void stream();
};

void TestSha256::digest_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("empty") << QByteArray()
                           << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("abc") << QByteArray("abc")
                         << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QTest::newRow("two blocks")
        << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
        << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    QTest::newRow("a million a") << QByteArray(1000000, 'a')
                                 << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

void TestSha256::digest()
{
    QFETCH(QByteArray, input);
    Sha256 whole;
    whole.update(input.constData(), std::size_t(input.size()));
    QTEST(QByteArray::fromStdString(whole.hexDigest()), "hex");

    Sha256 pieces;
    // The pieces are 1, 14, 27, 40 bytes and so on, so they end at odd places within the 64-byte
    // blocks; qMin cuts the last one to what is left. "abc" goes in as 1 and then 2 bytes, and the
    // empty input gets no update at all.
    for (qsizetype at = 0, step = 1; at < input.size(); at += step, step = step % 97 + 13)
        pieces.update(input.constData() + at, std::size_t(qMin(step, input.size() - at)));
    QTEST(QByteArray::fromStdString(pieces.hexDigest()), "hex");
}

void TestSha256::stream()
{
    FILE* file = std::tmpfile();
    QVERIFY(file != nullptr);
    std::fputs("abc", file);
    // Writing left the position at the end of the file; without the rewind there would be nothing
    // to read.
    std::rewind(file);
    std::string hex;
    QVERIFY(Sha256OfStream(file, hex));
    QCOMPARE(hex, std::string("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    std::fclose(file);
}

QTEST_GUILESS_MAIN(TestSha256)
#include "TestSha256.moc"
