#pragma once

#include "charging/ScanAllListViewController.h"

// The "过期" list of the scan records: codeStatus "2".
class ScanOverListViewController : public ScanAllListViewController {
    Q_OBJECT
public:
    using ScanAllListViewController::ScanAllListViewController;

protected:
    bool keeps(const ScanAllList &record) const override { return record.codeStatus == QLatin1String("2"); }
};
