/*
 * Implements the shared tools object: one instance handed out by shanreQueltInstance,
 * navigation-bar helpers that look up the controller's MyNavgation and forward to it, a reusable
 * text HUD, alerts, text sizing, distance formatting and bundle lookups. Each navigation helper
 * first stores the looked-up navigation in myNav through navigationOf, so myNav holds whatever the
 * last call found, null included. The HUD is kept in submitHud across calls, and a later message
 * reuses it while it is still showing.
 */
#include "app/TqTools.h"

#include "app/MyNavgation.h"
#include "app/RegularExpression.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "ui/AlertView.h"
#include "ui/Font.h"
#include "ui/ProgressHud.h"
#include "ui/Window.h"

TqTools *TqTools::shanreQueltInstance()
{
    // Function-local static: built on the first call and the same object on every call after.
    static TqTools instance;
    return &instance;
}

MyNavgation *TqTools::navigationOf(ViewController *controller)
{
    // A null controller, or one whose navigation controller is not a MyNavgation, leaves myNav
    // null, and the calling helper then does nothing.
    myNav = controller ? qobject_cast<MyNavgation *>(controller->navigationController()) : nullptr;
    return myNav;
}

void TqTools::NavgationBackImage(ViewController *controller)
{
    if (MyNavgation *nav = navigationOf(controller))
        nav->setNavigationBackImage(controller);
}

void TqTools::NavigationCustomLeft(ViewController *controller, const QString &title, const QString &imageNamed,
                                   Action action)
{
    if (MyNavgation *nav = navigationOf(controller))
        nav->setnavigationCustomLeftImage(controller, title, imageNamed, std::move(action));
}

void TqTools::NavigationCustomRight(ViewController *controller, const QString &title, const QString &imageNamed,
                                    Action action)
{
    if (MyNavgation *nav = navigationOf(controller))
        nav->setnavigationCustomRightImage(controller, title, imageNamed, std::move(action));
}

void TqTools::NavgationCustomRightTwoItem(ViewController *controller, const QString &oneImage, Action one,
                                          const QString &twoImage, Action two)
{
    if (MyNavgation *nav = navigationOf(controller))
        nav->customRightTwoButtonItemViewController(controller, oneImage, std::move(one), twoImage, std::move(two));
}

void TqTools::submitViewController(ViewController *controller, const QString &info, double endTime)
{
    Window *window = Window::instance();
    if (!window)
        return;
    Q_UNUSED(controller);
    // Hidden HUDs go away, so a new message after the last one ended makes a new one.
    if (!submitHud || submitHud->isHiding())
        submitHud = ProgressHud::show(window, true);
    // Reused or new, the HUD is set to text mode and relabelled, so a second message while the
    // first still shows replaces its text.
    submitHud->setMode(ProgressHud::Text);
    submitHud->setLabelText(info);
    // endTime is in seconds and becomes milliseconds here: 1.5 gives a hide delay of 1500 ms.
    submitHud->hide(true, int(endTime * 1000));
}

void TqTools::showAlertViewTitle(const QString &title)
{
    // No pointer to the alert is kept in this object.
    auto *alert = new AlertView(title, QString(), QStringLiteral("确定"), {});
    alert->show();
}

qreal TqTools::TheAdaptive(const QString &text, int fontSize, qreal width) const
{
    // Only a null text gives 0; an empty but non-null one is still measured.
    if (text.isNull())
        return 0;
    // The 1e9 height limit leaves the height open, so only the width wraps the text.
    return RegularExpression::sizeWithFont(text, Font::system(fontSize), QSizeF(width, 1e9)).height();
}

QString TqTools::dictionaryToJson(const QJsonObject &dictionary) const
{
    return Json::prettyString(dictionary);
}

QString TqTools::getKilometersWithOneLat(const QString &oneLat, const QString &oneLon, const QString &twoLat,
                                         const QString &twoLon) const
{
    // Text that does not parse as a number becomes 0.
    const Coordinate one{oneLat.toDouble(), oneLon.toDouble()};
    const Coordinate two{twoLat.toDouble(), twoLon.toDouble()};
    const double metres = one.distanceTo(two);
    const double kilometres = metres / 1000.0;
    // Above 1 km the result is kilometres with one decimal, so 2345 m gives "2.3Km". At 1 km or
    // less it stays in metres: 850 m gives "850.0m", and exactly 1000 m gives "1000.0m".
    if (kilometres > 1.0)
        return QString::asprintf("%.1fKm", kilometres);
    return QString::asprintf("%.1fm", metres);
}

QString TqTools::AccessToTheAppWithCFBundleString(const QString &key)
{
    // Only these three keys are known. Any other key leaves m_bundleValue as the last call set it,
    // so it returns the previous lookup, or an empty string before any.
    if (key == QLatin1String("CFBundleDisplayName"))
        m_bundleValue = Bundle::displayName();
    else if (key == QLatin1String("CFBundleShortVersionString"))
        m_bundleValue = Bundle::version();
    else if (key == QLatin1String("CFBundleVersion"))
        m_bundleValue = Bundle::build();
    return m_bundleValue;
}

std::optional<QJsonValue> TqTools::dictionaryWithJsonString(const QString &json) const
{
    // A null text gives nullopt; an empty one still goes to the parser.
    if (json.isNull())
        return std::nullopt;
    return Json::parse(json.toUtf8());
}

QString TqTools::stringWithData(const QJsonValue &value) const
{
    // Only strings and numbers have a text; objects, arrays, booleans and null give an empty
    // string.
    if (value.isString() || value.isDouble())
        return Json::text(value);
    return QLatin1String("");
}

QVariantMap TqTools::myCustomLabel() const
{
    return {{QStringLiteral("bold"), Font::boldSystem(21)},
            {QStringLiteral("font"), Font::system(10)},
            {QStringLiteral("orange"), QColor(0xFF, 0x95, 0x00)}};
}

QString TqTools::getApplicationName() const
{
    return Bundle::displayName();
}

QString TqTools::getApplicationScheme() const
{
    // The first declared scheme, or a null string when there is none.
    const QStringList schemes = Bundle::urlSchemes();
    return schemes.isEmpty() ? QString() : schemes.first();
}
