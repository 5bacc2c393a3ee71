#include "ui/BalancedLabel.h"
#include "ui/Font.h"

#include <QFontMetricsF>
#include <QtTest>

namespace {
// As the toast sets it up: 160 points wide, three lines of the 14-point system font, 16.8 points apart.
struct Label {
    BalancedLabel label;
    explicit Label(const QString &text)
    {
        label.setFont(Font::system(14));
        label.setNumberOfLines(3);
        label.setLineHeight(16.8);
        label.resize(160, 60);
        label.setText(text);
    }
};

// A straight quote opens when an even number of them come before it.
bool opensAt(const QString &text, qsizetype i)
{
    const QChar::Category category = text.at(i).category();
    if (text.at(i) == QLatin1Char('"'))
        return text.left(i).count(QLatin1Char('"')) % 2 == 0;
    return category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote;
}
bool closesAt(const QString &text, qsizetype i)
{
    const QChar::Category category = text.at(i).category();
    if (text.at(i) == QLatin1Char('"'))
        return text.left(i).count(QLatin1Char('"')) % 2 == 1;
    return category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote
        || QStringLiteral("，。、；：！？,.;:!?…").contains(text.at(i));
}
} // namespace

class TestBalancedLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A text breaks where a person expects: after a punctuation mark where both halves fit, else into lines as
    // even as they go, never leaving one character alone on its line.
    void linesBreakWhereAPersonExpects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines"); // empty: two lines of nearly equal length
        QTest::newRow("one line") << QStringLiteral("登录成功") << QStringList { QStringLiteral("登录成功") };
        QTest::newRow("after the comma") << QStringLiteral("连接已断开，请检查手机网络")
                                         << QStringList { QStringLiteral("连接已断开，"),
                                                QStringLiteral("请检查手机网络") };
        QTest::newRow("before the bracket")
            << QStringLiteral("验证码已发送（演示验证码 123456）")
            << QStringList { QStringLiteral("验证码已发送"), QStringLiteral("（演示验证码 123456）") };
        // Texts one character (one word) longer than a line holds.
        const QFontMetricsF fm(Font::system(14));
        const QString chinese = QStringLiteral("请检查您的网络设置后重试或者联系客服人员");
        int n = 1;
        while (n < chinese.size() && fm.horizontalAdvance(chinese.left(n)) <= 160)
            ++n;
        QTest::newRow("one character too long") << chinese.left(n) << QStringList();
        const QStringList words = QStringLiteral("Please check your network settings and try again later").split(' ');
        int w = 1;
        while (w < words.size() && fm.horizontalAdvance(words.mid(0, w).join(' ')) <= 160)
            ++w;
        QTest::newRow("one word too long") << QStringList(words.mid(0, w)).join(' ') << QStringList();
    }
    void linesBreakWhereAPersonExpects()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        Label l(text);
        const QStringList shown = l.label.lines();
        QCOMPARE(l.label.text(), text);
        if (!lines.isEmpty()) {
            QCOMPARE(shown, lines);
            return;
        }
        // The text needs two lines; they share it about evenly.
        const QFontMetricsF fm(l.label.font());
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.join(QString()).remove(' '), QString(text).remove(' '));
        const qreal first = fm.horizontalAdvance(shown.at(0));
        const qreal second = fm.horizontalAdvance(shown.at(1));
        QVERIFY2(qAbs(first - second) < fm.horizontalAdvance(text) / 3, qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(first <= 160 && second <= 160);
    }

    // Every hard line break ends a line, wherever it stands, whatever the split at punctuation or the even lines
    // would choose; past the lines shown, the last line still ends at one and says that more follows.
    void everyHardBreakEndsALine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QStringList code { QStringLiteral("错误码 E1001"), QStringLiteral("请联系客服") };
        QTest::newRow("after a code") << QStringLiteral("错误码 E1001\n请联系客服") << code;
        QTest::newRow("after a number and a space")
            << QStringLiteral("剩余 12 \n分钟") << QStringList { QStringLiteral("剩余 12"), QStringLiteral("分钟") };
        QTest::newRow("after a bracketed number") << QStringLiteral(
            "步骤 (1)\n扫码充电") << QStringList { QStringLiteral("步骤 (1)"), QStringLiteral("扫码充电") };
        // A comma where the split at punctuation would otherwise fall.
        const QStringList paused { QStringLiteral("暂停服务"), QStringLiteral("请稍后，再试") };
        const QList<std::pair<const char *, QString>> separators {
            { "LF", QStringLiteral("\n") },
            { "CR", QStringLiteral("\r") },
            { "CR LF", QStringLiteral("\r\n") },
            { "VT", QStringLiteral("\v") },
            { "FF", QStringLiteral("\f") },
            { "NEL", QString(QChar(0x85)) },
            { "line separator", QString(QChar(0x2028)) },
            { "paragraph separator", QString(QChar(0x2029)) },
        };
        for (const auto &[name, separator] : separators)
            QTest::newRow(name) << QStringLiteral("暂停服务") + separator + QStringLiteral("请稍后，再试") << paused;
        QTest::newRow("line separator after a code")
            << QStringLiteral("错误码 E1001") + QChar(0x2028) + QStringLiteral("请联系客服") << code;
        QTest::newRow("at the start") << QStringLiteral("\n请联系客服")
                                      << QStringList { QString(), QStringLiteral("请联系客服") };
        QTest::newRow("two in a row") << QStringLiteral("充电结束\r\n\r\n谢谢")
                                      << QStringList { QStringLiteral("充电结束"), QString(), QStringLiteral("谢谢") };
        QTest::newRow("before the lines run out")
            << QStringLiteral("充电结束\n费用 12.5 元\n谢谢\n欢迎再来")
            << QStringList { QStringLiteral("充电结束"), QStringLiteral("费用 12.5 元"),
                   QStringLiteral("谢谢") + QChar(0x2026) };
    }
    void everyHardBreakEndsALine()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        Label l(text);
        QCOMPARE(l.label.lines(), lines);
        // The toast's panel is measured by the same lines.
        if (!lines.last().endsWith(QChar(0x2026)))
            QCOMPARE(l.label.textHeightWithin(QSize(160, 100)), qRound(16.8 * lines.size()));
    }

    // No line ends with an opening bracket or quote, and none begins with a closing one or with a sentence mark;
    // the lines are the text, broken only where spaces may go.
    void bracketsAndQuotesStayWithTheirWords_data()
    {
        QTest::addColumn<QString>("text");
        // What the development backend says when it has sent a code.
        QTest::newRow("demo code") << QStringLiteral("验证码已发送（演示验证码 123456）");
        QTest::newRow("demo code, ASCII brackets") << QStringLiteral("验证码已发送(演示验证码 123456)");
        QTest::newRow("spaces inside the brackets") << QStringLiteral("验证码已发送（ 演示验证码 123456 ）");
        QTest::newRow("quotation marks") << QStringLiteral("订单提交成功！请在“我的订单”中查看");
        QTest::newRow("title marks") << QStringLiteral("充电已结束，本次消费《12.5元》，谢谢");
        QTest::newRow("corner brackets") << QStringLiteral("操作失败，请先完成「实名认证」再继续");
        QTest::newRow("ASCII quotes") << QStringLiteral("Payment failed: \"card declined\", try again");
        // Straight quotes with spaces inside: the first (third…) opens, the second closes.
        QTest::newRow("spaced ASCII quotes") << QStringLiteral("您的银行卡号 \" 码已经 \" 被冻结请联系");
        QTest::newRow("third ASCII quote") << QStringLiteral("\"A\" 银行卡号 \" 码已经 \" 被冻结请联系");
        // Three lines made even: a space before a mark is no place to break either.
        QTest::newRow("space before a comma")
            << QStringLiteral("充电桩暂时无法使用 ，请稍后再试或更换其他充电桩 ，谢谢");
        QTest::newRow("space before a bracket")
            << QStringLiteral("充电桩暂时无法使用请稍后再试 （错误码 E1001 ） 或联系客服人员");
    }
    void bracketsAndQuotesStayWithTheirWords()
    {
        QFETCH(QString, text);
        Label l(text);
        const QStringList shown = l.label.lines();
        const QString all = shown.join(QLatin1Char('|'));
        QVERIFY2(shown.size() > 1, qPrintable(all));
        qsizetype at = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QString &line = shown.at(i);
            QVERIFY2(!line.isEmpty(), qPrintable(all));
            // Only spaces lie between one line and the next.
            while (at < text.size() && text.at(at).isSpace())
                ++at;
            QVERIFY2(QStringView(text).mid(at).startsWith(line), qPrintable(all));
            QVERIFY2(i == 0 || !closesAt(text, at), qPrintable(all));
            at += line.size();
            QVERIFY2(i + 1 == shown.size() || !opensAt(text, at - 1), qPrintable(all));
        }
        QVERIFY2(QStringView(text).mid(at).trimmed().isEmpty(), qPrintable(all));
    }

    // Past its lines, the last one shown ends with an ellipsis and every one fits the width.
    void pastItsLinesTheLastEndsWithAnEllipsis()
    {
        const QString text = QStringLiteral("当前充电桩正在维护中，请选择附近其他可用的充电桩进行充电。").repeated(4);
        Label l(text);
        const QStringList shown = l.label.lines();
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown.last().endsWith(QChar(0x2026)));
        QVERIFY(text.startsWith(shown.at(0) + shown.at(1)));
        const QFontMetricsF fm(l.label.font());
        for (const QString &line : shown)
            QVERIFY2(fm.horizontalAdvance(line) <= 160, qPrintable(line));
    }

    // A control character in a message is not shown: the lines, and the height the toast is given, are those of the
    // message without it (a tab shows as a space). Qt's metrics stop at U+009C and eliding reads it as a separator
    // of length variants, so one that reached them would draw past the label or drop text with no ellipsis.
    void controlCharactersAreNotShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownAs");
        const QString st(QChar(0x9C));
        const QString maintenance = QStringLiteral("系统维护通知：今晚零点至六点暂停充电服务，请提前安排行程");
        QTest::newRow("U+009C in a maintenance message")
            << maintenance.left(6) + st + maintenance.mid(6) << maintenance;
        const QString longer = maintenance + QStringLiteral("，维护期间扫码和充值暂不可用，给您带来不便敬请谅解");
        QTest::newRow("U+009C in the first line of more than shown") << longer.left(3) + st + longer.mid(3) << longer;
        QTest::newRow("U+009C in the last line shown") << longer.left(26) + st + longer.mid(26) << longer;
        QTest::newRow("U+009C between words")
            << QStringLiteral("Maintenance tonight") + st + QStringLiteral(" from 0:00 to 6:00, charging paused")
            << QStringLiteral("Maintenance tonight from 0:00 to 6:00, charging paused");
        QTest::newRow("C0 controls") << QStringLiteral("充电\x00已\x07结束\x1b，费用\x1f 12.5\x7f 元")
                                     << QStringLiteral("充电已结束，费用 12.5 元");
        QTest::newRow("C1 controls") << QString(QChar(0x80)) + QStringLiteral("充电已结束") + QChar(0x9B)
                + QStringLiteral("，费用 12.5 元")
                + QChar(0x9F) << QStringLiteral("充电已结束，费用 12.5 元");
        QTest::newRow("tab") << QStringLiteral("错误码\tE1001，请联系客服")
                             << QStringLiteral("错误码 E1001，请联系客服");
        QTest::newRow("nothing else") << st + QStringLiteral("\x07") << QString();
    }
    void controlCharactersAreNotShown()
    {
        QFETCH(QString, text);
        QFETCH(QString, shownAs);
        Label l(text);
        Label clean(shownAs);
        QCOMPARE(l.label.lines(), clean.label.lines());
        QCOMPARE(l.label.textHeightWithin(QSize(160, 100)), clean.label.textHeightWithin(QSize(160, 100)));
    }

    // Measured within bounds: whole lines of the line height, also past the lines shown, up to the bounds.
    void textHeightWithinBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::newRow("no text") << QString() << 0;
        QTest::newRow("one line") << QStringLiteral("登录成功") << 17;
        QTest::newRow("two lines") << QStringLiteral("连接已断开，请检查手机网络") << 34;
        QTest::newRow("four lines") << QStringLiteral("电").repeated(40) << 67;
        QTest::newRow("more than the bounds hold") << QStringLiteral("充电桩维护中，").repeated(40) << 100;
    }
    void textHeightWithinBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, height);
        Label l(text);
        QCOMPARE(l.label.textHeightWithin(QSize(160, 100)), height);
    }
};

QTEST_MAIN(TestBalancedLabel)
#include "tst_balancedlabel.moc"
