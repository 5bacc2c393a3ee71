#pragma once

// What the station details header hands to its page.
class StationDetailsTitleViewDelegate {
public:
    virtual ~StationDetailsTitleViewDelegate();
    // The route button.
    virtual void stationDetailsTitleViewStartClick() = 0;
    // The error-report button, by a logged-in user.
    virtual void stationDetailsTitleViewCorrectionButton() = 0;
    // The error-report button while nobody is logged in.
    virtual void stationDetailsTitleViewCorrectionButtonpush() = 0;
    // The favourite star while nobody is logged in.
    virtual void stationDetailsTitleViewCorrectionCollection() = 0;
};
