#include "foundation/RSAaa.h"

#include "foundation/Bundle.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {
// Chunks are the block size less 12 bytes (PKCS #1 v1.5 padding needs 11).
constexpr int kReserved = 12;
} // namespace

RSAaa::RSAaa(X509 *certificate, EVP_PKEY *publicKey)
    : m_certificate(certificate)
    , m_publicKey(publicKey)
    , m_maxPlainLen(qMax(0, EVP_PKEY_get_size(publicKey) - kReserved))
{
}

RSAaa::~RSAaa()
{
    EVP_PKEY_free(m_publicKey);
    X509_free(m_certificate);
}

std::unique_ptr<RSAaa> RSAaa::init()
{
    const QString path = Bundle::resourcePath(QStringLiteral("public_key.der"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    return initWithPublicKeyData(file.readAll());
}

std::unique_ptr<RSAaa> RSAaa::initWithPublicKeyData(const QByteArray &certificate)
{
    if (certificate.isEmpty())
        return nullptr;
    const auto *p = reinterpret_cast<const unsigned char *>(certificate.constData());
    X509 *x509 = d2i_X509(nullptr, &p, long(certificate.size()));
    // Trailing bytes mean it was not one certificate.
    if (!x509 || p != reinterpret_cast<const unsigned char *>(certificate.constData()) + certificate.size()) {
        X509_free(x509);
        return nullptr;
    }
    EVP_PKEY *key = X509_get_pubkey(x509);
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_get_size(key) <= kReserved) {
        EVP_PKEY_free(key);
        X509_free(x509);
        return nullptr;
    }
    return std::unique_ptr<RSAaa>(new RSAaa(x509, key));
}

qsizetype RSAaa::blockSize() const
{
    return EVP_PKEY_get_size(m_publicKey);
}

std::optional<QByteArray> RSAaa::encryptWithData(const QByteArray &data) const
{
    QByteArray out;
    if (data.isEmpty())
        return out;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new(m_publicKey, nullptr), &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;
    const qsizetype chunks = (data.size() - 1) / m_maxPlainLen + 1;
    const qsizetype block = blockSize();
    out.reserve(chunks * block);
    for (qsizetype i = 0; i < chunks; ++i) {
        const qsizetype from = i * m_maxPlainLen;
        const qsizetype length = qMin(m_maxPlainLen, data.size() - from);
        QByteArray cipher(block, Qt::Uninitialized);
        size_t written = size_t(block);
        if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &written,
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
    return QString::fromLatin1(encrypted->toBase64());
}
