#pragma once

#include <QLibrary>

#include <optional>

// Functions of a shared library that is opened only when they are first needed, so that start-up does not pay for
// loading it (and everything it depends on).
class LibraryFunctions {
public:
    LibraryFunctions(const QString &name, int majorVersion)
        : m_library(name, majorVersion)
    {
    }

    template <typename Function> void bind(Function &function, const char *symbol)
    {
        function = m_library.load() ? reinterpret_cast<Function>(m_library.resolve(symbol)) : nullptr;
        if (!function && m_missing.isEmpty())
            m_missing = QString::fromLatin1(symbol);
    }

    // Whether every function bound so far was found; else says once on standard error what is missing.
    bool complete() const;

    // The table of functions bindAll fills, looked up once per process; nullptr when the library, one of the
    // functions, or start (run once on the complete table) fails.
    template <typename Api, typename BindAll, typename Start>
    static const Api *open(const QString &name, int majorVersion, BindAll bindAll, Start start)
    {
        static const std::optional<Api> api = [&]() -> std::optional<Api> {
            LibraryFunctions library(name, majorVersion);
            Api functions {};
            bindAll(library, functions);
            if (!library.complete() || !start(functions))
                return std::nullopt;
            return functions;
        }();
        return api ? &*api : nullptr;
    }
    template <typename Api, typename BindAll>
    static const Api *open(const QString &name, int majorVersion, BindAll bindAll)
    {
        return open<Api>(name, majorVersion, bindAll, [](const Api &) { return true; });
    }

private:
    QLibrary m_library;
    QString m_missing;
};
