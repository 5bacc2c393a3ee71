#pragma once

#include "charging/ScanAllListViewController.h"

// The "未用" list of the scan records: codeStatus "0".
class ScanNotUseListViewController : public ScanAllListViewController {
    Q_OBJECT
public:
    using ScanAllListViewController::ScanAllListViewController;

protected:
    bool keeps(const ScanAllList &record) const override { return record.codeStatus == QLatin1String("0"); }
};
