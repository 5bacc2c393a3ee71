#include "charging/ScanNotUseListViewController.h"
