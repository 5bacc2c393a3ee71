#pragma once

#include "charging/ScanAllListViewController.h"

// The "已用" list of the scan records: codeStatus "1".
class ScanUsedListViewController : public ScanAllListViewController {
    Q_OBJECT
public:
    using ScanAllListViewController::ScanAllListViewController;

protected:
    bool keeps(const ScanAllList &record) const override { return record.codeStatus == QLatin1String("1"); }
};
