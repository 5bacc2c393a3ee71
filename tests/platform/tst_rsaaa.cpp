/*
 * Checks RSAaa, which encrypts with the public key of a DER certificate in chunks of at most
 * blockSize − 12 bytes, each padded with PKCS #1 v1.5 into one block. The helpers make a real RSA
 * key with OpenSSL and wrap it in a self-signed certificate for initWithPublicKeyData. They then
 * decrypt each ciphertext block with the private key, so every result is checked independently of
 * RSAaa. The cases cover chunk boundaries, string encryption into one line of Base64, the
 * certificate that init loads and certificates that must be refused.
 */
#include "foundation/RSAaa.h"

#include <QtTest>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// EVP_RSA_gen returns null if generation fails, which the tests check before use.
KeyPtr makeKey(unsigned bits)
{
    return KeyPtr(EVP_RSA_gen(bits), &EVP_PKEY_free);
}

// A self-signed certificate for the key, in DER form.
QByteArray certificateFor(EVP_PKEY *key)
{
    std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), &X509_free);
    // The version field is zero-based, so 2 makes an X.509 v3 certificate.
    X509_set_version(x509.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
    X509_set_pubkey(x509.get(), key);
    X509_NAME *name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("test"), -1, -1, 0);
    // The issuer is the same name as the subject and the signature below uses the same key, so the
    // certificate is self-signed.
    X509_set_issuer_name(x509.get(), name);
    X509_sign(x509.get(), key, EVP_sha256());
    unsigned char *der = nullptr;
    // With der null, i2d_X509 allocates the buffer itself. It is copied into the QByteArray and
    // then freed with OPENSSL_free.
    const int length = i2d_X509(x509.get(), &der);
    QByteArray out(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    return out;
}

QByteArray decrypt(EVP_PKEY *key, const QByteArray &block)
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY_decrypt_init(ctx.get());
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING);
    size_t length = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(block.constData());
    // The first call, with no output buffer, only reports the size needed. The second call
    // decrypts and shrinks length to the real plaintext size, hence the resize below.
    if (EVP_PKEY_decrypt(ctx.get(), nullptr, &length, in, size_t(block.size())) <= 0)
        return {};
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &length, in, size_t(block.size()))
        <= 0)
        return {};
    out.resize(qsizetype(length));
    return out;
}

QByteArray pattern(int length)
{
    QByteArray data(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        data[i] = char((i * 37 + 11) & 0xFF);
    return data;
}
} // namespace

class TestRSAaa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chunksByBlockSizeLess12_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("blocks");
        // At 1024 bits a block is 128 bytes and a chunk at most 116. So 116 bytes fit one block,
        // 117 need two, and 233 need three because two chunks hold only 232. Empty input gives no
        // blocks at all.
        QTest::newRow("1024, empty") << 1024 << 0 << 0;
        QTest::newRow("1024, 1 byte") << 1024 << 1 << 1;
        QTest::newRow("1024, 116 bytes") << 1024 << 116 << 1;
        QTest::newRow("1024, 117 bytes") << 1024 << 117 << 2;
        QTest::newRow("1024, 232 bytes") << 1024 << 232 << 2;
        QTest::newRow("1024, 233 bytes") << 1024 << 233 << 3;
        // At 2048 bits blocks are 256 bytes and chunks at most 244.
        QTest::newRow("2048, 244 bytes") << 2048 << 244 << 1;
        QTest::newRow("2048, 245 bytes") << 2048 << 245 << 2;
    }
    void chunksByBlockSizeLess12()
    {
        QFETCH(int, bits);
        QFETCH(int, length);
        QFETCH(int, blocks);
        KeyPtr key = makeKey(unsigned(bits));
        QVERIFY(key);
        auto rsa = RSAaa::initWithPublicKeyData(certificateFor(key.get()));
        QVERIFY(rsa);
        const int block = bits / 8;
        QCOMPARE(rsa->maxPlainLen(), block - 12);

        const QByteArray plain = pattern(length);
        const auto cipher = rsa->encryptWithData(plain);
        QVERIFY(cipher);
        QCOMPARE(cipher->size(), blocks * block);
        QByteArray back;
        // Each block-sized slice decrypts on its own, so the ciphertext is a plain concatenation
        // of separately padded blocks.
        for (int i = 0; i < blocks; ++i)
            back += decrypt(key.get(), cipher->mid(i * block, block));
        QCOMPARE(back, plain);
    }

    void stringsComeOutAsOneLineOfBase64()
    {
        KeyPtr key = makeKey(1024);
        auto rsa = RSAaa::initWithPublicKeyData(certificateFor(key.get()));
        QVERIFY(rsa);
        // 60 three-byte characters: 180 bytes, two blocks.
        const QString text = QString(60, QChar(u'充'));
        const auto encoded = rsa->encryptWithString(text);
        QVERIFY(encoded);
        QVERIFY(!encoded->contains('\n') && !encoded->contains('\r'));
        // With AbortOnBase64DecodingErrors any stray character yields an empty array, which then
        // fails the size check.
        const QByteArray cipher = QByteArray::fromBase64(encoded->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QCOMPARE(cipher.size(), 256);
        // The blocks are decrypted separately and joined before UTF-8 decoding. A 116-byte chunk
        // is not a multiple of three, so the boundary splits a character.
        QCOMPARE(QString::fromUtf8(decrypt(key.get(), cipher.left(128)) + decrypt(key.get(), cipher.mid(128))), text);
        // PKCS #1 v1.5 pads at random: the same text never encrypts the same way twice.
        QVERIFY(rsa->encryptWithString(text) != encoded);
    }

    void bundledCertificateLoads()
    {
        auto rsa = RSAaa::init();
        QVERIFY(rsa);
        // A 256-byte block means the bundled certificate holds a 2048-bit key. The 11-character
        // string fits a single chunk.
        QCOMPARE(rsa->blockSize(), 256);
        QCOMPARE(rsa->maxPlainLen(), 244);
        QCOMPARE(rsa->encryptWithData("13800138000")->size(), 256);
    }

    void unusableCertificatesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        KeyPtr key = makeKey(1024);
        const QByteArray good = certificateFor(key.get());
        // Every row must make initWithPublicKeyData return nothing: unreadable DER, a truncated
        // certificate, one with trailing bytes, and a valid certificate whose key is EC rather
        // than RSA.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("not a certificate");
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("trailing bytes") << good + QByteArray("x");
        // certificateFor takes any key type, so it also makes the EC certificate.
        KeyPtr ec(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        QTest::newRow("not RSA") << certificateFor(ec.get());
    }
    void unusableCertificatesGiveNothing()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!RSAaa::initWithPublicKeyData(data));
    }
};

QTEST_MAIN(TestRSAaa)
#include "tst_rsaaa.moc"
