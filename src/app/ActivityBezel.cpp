/*
 * Builds the app's activity-view style and installs it as the style every activity view uses.
 */
#include "app/ActivityBezel.h"

#include "foundation/Bundle.h"

ActivityView::Style ActivityBezel::style()
{
    ActivityView::Style look;
    look.bezelColor = QColor(QStringLiteral("#1C5D9F"));
    look.cornerRadius = 10;
    look.stillImage = QStringLiteral("Activityim");
    look.turningImage = QStringLiteral("loading_im");
    look.labelText = Bundle::localizedString(QStringLiteral("Loading..."));
    look.quarterTurnMs = 500;
    return look;
}

void ActivityBezel::install()
{
    ActivityView::setStyle(style());
}

ActivityView *ActivityBezel::showOn(QWidget *view)
{
    // The style is reinstalled on each call, so any style set elsewhere in the meantime is
    // replaced before showing.
    install();
    return ActivityView::showOn(view);
}
