/*
 * Lays out one charging-point row: a picture, a kind badge, the equipment number, power and
 * voltage lines, and a coloured state badge pinned to the right. cellWithModelData fills these
 * from a StationDetailsModel, choosing the kind by measureModel and a colour and text for the
 * state, then resizes the state badge to fit its new text. prepareForReuse clears what only some
 * rows set, and layoutSubviews places everything by the cell's size.
 */
#include "stations/StationDetailsCell.h"

#include "stations/StationLabels.h"
#include "ui/Font.h"
#include "ui/ImageView.h"

#include <QLabel>

namespace {
// The narrowest the state badge gets.
constexpr int kStateWidth = 65;
// Room on either side of the state text inside its badge.
constexpr int kStatePadding = 5;

QLabel *plain(QWidget *parent, const QColor &color = Qt::black)
{
    auto *l = new QLabel(parent);
    l->setFont(Font::system(14));
    StationLabels::setTextColor(l, color);
    return l;
}

QString badgeStyle(const QColor &color, int radius)
{
    // An invalid colour, which stands for none, gives a transparent background.
    const QString background = color.isValid() ? color.name() : QStringLiteral("transparent");
    return QStringLiteral("color: white; background: %1; border-radius: %2px;").arg(background).arg(radius);
}
} // namespace

StationDetailsCell::StationDetailsCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);
    QWidget *content = contentView();
    stakeImgV = new ImageView(content);
    stakeImgV->setContentMode(ImageView::ContentMode::ScaleToFill);
    stakeStateLabel = plain(content, Qt::white);
    stakeStateLabel->setAlignment(Qt::AlignCenter);
    equipNoLab = plain(content, StationLabels::blue());
    maxOutPowerLab = plain(content);
    maxOutVoltLab = plain(content);
    chargeStatusLabel = plain(content, Qt::white);
    chargeStatusLabel->setAlignment(Qt::AlignCenter);
    chargeStatusLabel->setWordWrap(true);
    m_line = new View(content);
    m_line->setBackgroundColor(QColor(0xDC, 0xD7, 0xDC));
    // Starting with invalid colours leaves both badges transparent until a row sets them.
    setKindColor(QColor());
    setStateColor(QColor());
}

void StationDetailsCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int W = width(), H = height();
    stakeImgV->setGeometry(10, 10, 55, 70);
    stakeStateLabel->setGeometry(70, 14, 36, 18);
    equipNoLab->setGeometry(107, 15, W - 168, 15);
    // bottom()+1 is the first pixel below a label, so each line sits 6 pixels under the one above.
    // The equipment number at y 15 with height 15 ends at 29, so the power line starts at 36.
    maxOutPowerLab->setGeometry(70, equipNoLab->geometry().bottom() + 1 + 6, W - 100, 15);
    maxOutVoltLab->setGeometry(70, maxOutPowerLab->geometry().bottom() + 1 + 6, W - 100, 15);
    layoutStateBadge();
    m_line->setGeometry(0, H - 1, W, 1);
}

void StationDetailsCell::layoutStateBadge()
{
    // A long state such as "空闲  可预约" would wrap mid-word at the usual width and its second line would
    // touch the badge's edge: the badge grows to the left to hold it on one line, as far as the pile number.
    const int right = width() - 10;
    const int text = chargeStatusLabel->fontMetrics().horizontalAdvance(chargeStatusLabel->text());
    // The width is the text plus 10, kept between 65 and the span from the pile number to the
    // right margin. In a 375-wide cell that span is 365-107=258, so a 120-pixel text gets a
    // 130-wide badge. qMax keeps the upper bound at 65 or more so qBound stays valid in a narrow
    // cell.
    const int w = qBound(kStateWidth, text + 2 * kStatePadding, qMax(kStateWidth, right - equipNoLab->x()));
    chargeStatusLabel->setGeometry(right - w, equipNoLab->geometry().bottom() + 1 + 6, w, 40);
}

void StationDetailsCell::setKindColor(const QColor &color)
{
    m_kindColor = color;
    stakeStateLabel->setStyleSheet(badgeStyle(color, 5));
}

void StationDetailsCell::setStateColor(const QColor &color)
{
    m_stateColor = color;
    chargeStatusLabel->setStyleSheet(badgeStyle(color, 3));
}

void StationDetailsCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // A reused row starts as a new one: no kind, picture, voltage or state colour of the row it showed before.
    stakeStateLabel->clear();
    setKindColor(QColor());
    stakeImgV->setImage(QPixmap());
    maxOutVoltLab->clear();
    setStateColor(QColor());
}

// An exact match with one of the four state words wins first. An empty state is grey. A state of
// five or more characters takes the colour of the first word it contains, in list order. Anything
// else gives no colour.
std::optional<QColor> StationDetailsCell::stateColor(const QString &state)
{
    static const QList<std::pair<QString, QColor>> words = {
        {QStringLiteral("空闲"), QColor(0x1B, 0xBC, 0x9B)},
        {QStringLiteral("使用"), QColor(0xFF, 0xC8, 0x54)},
        {QStringLiteral("故障"), QColor(0xE6, 0x5D, 0x5D)},
        {QStringLiteral("离线"), QColor(0xCC, 0xCC, 0xCC)},
    };
    for (const auto &[word, color] : words)
        if (state == word)
            return color;
    if (state.isEmpty())
        return QColor(0xCC, 0xCC, 0xCC);
    if (state.size() >= 5)
        for (const auto &[word, color] : words)
            if (state.contains(word))
                return color;
    return std::nullopt;
}

QString StationDetailsCell::stateText(const QString &state)
{
    // Short states show as they are, with an empty state shown as 离线. Longer ones have <br> turned
    // into two spaces and the full-width colon into an ASCII one.
    if (state.size() < 5)
        return state.isEmpty() ? QStringLiteral("离线") : state;
    QString shown = state;
    shown.replace(QStringLiteral("<br>"), QStringLiteral("  "));
    shown.replace(QStringLiteral("："), QStringLiteral(":"));
    return shown;
}

void StationDetailsCell::cellWithModelData(const StationDetailsModel &model)
{
    // Any measureModel other than "02" or "01" leaves the kind, picture and voltage as they were,
    // which after prepareForReuse means empty.
    if (model.measureModel == QLatin1String("02")) {
        stakeStateLabel->setText(QStringLiteral("直流"));
        setKindColor(StationLabels::blue());
        stakeImgV->setImageNamed(QStringLiteral("My_directPile"));
        // Direct-current rows show a fixed voltage range instead of the model's value.
        maxOutVoltLab->setText(QStringLiteral("电压范围 : %1").arg(QStringLiteral(" ≤500V")));
    } else if (model.measureModel == QLatin1String("01")) {
        stakeStateLabel->setText(QStringLiteral("交流"));
        setKindColor(StationLabels::orange());
        stakeImgV->setImageNamed(QStringLiteral("My_alternating"));
        maxOutVoltLab->setText(QStringLiteral("输出电压 : %1V").arg(model.maxOutVolt));
    }
    equipNoLab->setText(model.equipNo);
    equipNoLab->setVisible(!model.equipNo.isEmpty());
    maxOutPowerLab->setText(QStringLiteral("额定功率 : %1kW ").arg(model.maxOutPower));
    // With no colour found, the badge keeps the colour it already had, which is transparent for a
    // new or reused cell.
    if (const auto color = stateColor(model.chargepoleStatus))
        setStateColor(*color);
    chargeStatusLabel->setText(stateText(model.chargepoleStatus));
    // Resized right away because the new text changes the badge's width.
    layoutStateBadge();
}
