/*
 * Reads a DER X.509 certificate from the bundle or from bytes, keeps its RSA public key, and
 * encrypts data with PKCS #1 v1.5 padding. The data is cut into chunks small enough for one block
 * each, the cipher blocks are joined, and the result can be given as Base64. libcrypto with major
 * version 3 is resolved through LibraryFunctions on first use. Each object owns its certificate
 * and key and frees both when destroyed.
 */
#include "foundation/RSAaa.h"

#include "foundation/Bundle.h"
#include "foundation/LibraryFunctions.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {
// Chunks are the block size less 12 bytes (PKCS #1 v1.5 padding needs 11).
constexpr int kReserved = 12;

// libcrypto is opened the first time a key is read, not at launch.
struct Crypto {
    // Each pointer has the exact type of the OpenSSL function it is bound to, so calls through it
    // are type-checked like direct calls.
    decltype(&d2i_X509) readCertificate = nullptr;
    decltype(&X509_get_pubkey) publicKey = nullptr;
    decltype(&X509_free) freeCertificate = nullptr;
    decltype(&EVP_PKEY_get_base_id) keyType = nullptr;
    decltype(&EVP_PKEY_get_size) keySize = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_PKEY_CTX_new) newContext = nullptr;
    decltype(&EVP_PKEY_CTX_free) freeContext = nullptr;
    decltype(&EVP_PKEY_encrypt_init) encryptInit = nullptr;
    decltype(&EVP_PKEY_CTX_set_rsa_padding) setPadding = nullptr;
    decltype(&EVP_PKEY_encrypt) encrypt = nullptr;

    static const Crypto *get()
    {
        // Bound once per process: if the library or any one symbol is missing, this and every
        // later call return nullptr.
        return LibraryFunctions::open<Crypto>(QStringLiteral("crypto"), 3, [](LibraryFunctions &library, Crypto &c) {
            library.bind(c.readCertificate, "d2i_X509");
            library.bind(c.publicKey, "X509_get_pubkey");
            library.bind(c.freeCertificate, "X509_free");
            library.bind(c.keyType, "EVP_PKEY_get_base_id");
            library.bind(c.keySize, "EVP_PKEY_get_size");
            library.bind(c.freeKey, "EVP_PKEY_free");
            library.bind(c.newContext, "EVP_PKEY_CTX_new");
            library.bind(c.freeContext, "EVP_PKEY_CTX_free");
            library.bind(c.encryptInit, "EVP_PKEY_encrypt_init");
            library.bind(c.setPadding, "EVP_PKEY_CTX_set_rsa_padding");
            library.bind(c.encrypt, "EVP_PKEY_encrypt");
        });
    }
};
} // namespace

RSAaa::RSAaa(X509 *certificate, EVP_PKEY *publicKey)
    : m_certificate(certificate)
    , m_publicKey(publicKey)
    , m_maxPlainLen(qMax(0, Crypto::get()->keySize(publicKey) - kReserved))
{
}

RSAaa::~RSAaa()
{
    // X509_get_pubkey hands back a key of its own, so both the key and the certificate must be
    // freed.
    Crypto::get()->freeKey(m_publicKey);
    Crypto::get()->freeCertificate(m_certificate);
}

std::unique_ptr<RSAaa> RSAaa::init()
{
    const QString path = Bundle::resourcePath(QStringLiteral("public_key.der"));
    QFile file(path);
    // An empty resource path or an unreadable file gives nullptr.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    return initWithPublicKeyData(file.readAll());
}

std::unique_ptr<RSAaa> RSAaa::initWithPublicKeyData(const QByteArray &certificate)
{
    const Crypto *crypto = Crypto::get();
    if (certificate.isEmpty() || !crypto)
        return nullptr;
    const auto *p = reinterpret_cast<const unsigned char *>(certificate.constData());
    // d2i_X509 moves p past the bytes it parsed, which the check below relies on.
    X509 *x509 = crypto->readCertificate(nullptr, &p, long(certificate.size()));
    // Trailing bytes mean it was not one certificate.
    if (!x509 || p != reinterpret_cast<const unsigned char *>(certificate.constData()) + certificate.size()) {
        // X509_free does nothing when given null, so this also covers a failed parse.
        crypto->freeCertificate(x509);
        return nullptr;
    }
    EVP_PKEY *key = crypto->publicKey(x509);
    // The key must be RSA and its block must exceed 12 bytes; otherwise each chunk could hold no
    // plaintext, and the chunk count below would divide by zero.
    if (!key || crypto->keyType(key) != EVP_PKEY_RSA || crypto->keySize(key) <= kReserved) {
        crypto->freeKey(key);
        crypto->freeCertificate(x509);
        return nullptr;
    }
    return std::unique_ptr<RSAaa>(new RSAaa(x509, key));
}

qsizetype RSAaa::blockSize() const
{
    // For an RSA key this is the modulus length in bytes, the size of every cipher block.
    return Crypto::get()->keySize(m_publicKey);
}

std::optional<QByteArray> RSAaa::encryptWithData(const QByteArray &data) const
{
    QByteArray out;
    // Empty input gives empty ciphertext, not nullopt.
    if (data.isEmpty())
        return out;
    const Crypto *crypto = Crypto::get();
    // The context is freed on every return path, failures included.
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        crypto->newContext(m_publicKey, nullptr), crypto->freeContext);
    if (!ctx || crypto->encryptInit(ctx.get()) <= 0 || crypto->setPadding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;
    // Rounded-up chunk count: 500 bytes with 244 per chunk gives 499 / 244 + 1 = 3 chunks of 244,
    // 244 and 12 bytes.
    const qsizetype chunks = (data.size() - 1) / m_maxPlainLen + 1;
    const qsizetype block = blockSize();
    out.reserve(chunks * block);
    for (qsizetype i = 0; i < chunks; ++i) {
        const qsizetype from = i * m_maxPlainLen;
        const qsizetype length = qMin(m_maxPlainLen, data.size() - from);
        QByteArray cipher(block, Qt::Uninitialized);
        // written starts as the buffer's capacity, and the call replaces it with the length
        // actually produced.
        size_t written = size_t(block);
        if (crypto->encrypt(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &written,
                reinterpret_cast<const unsigned char *>(data.constData() + from), size_t(length))
            <= 0)
            return std::nullopt;
        out.append(cipher.constData(), qsizetype(written));
    }
    return out;
}

std::optional<QString> RSAaa::encryptWithString(const QString &text) const
{
    const auto encrypted = encryptWithData(text.toUtf8());
    if (!encrypted)
        return std::nullopt;
    // Base64 output is ASCII, so reading it as Latin-1 is exact.
    return QString::fromLatin1(encrypted->toBase64());
}
