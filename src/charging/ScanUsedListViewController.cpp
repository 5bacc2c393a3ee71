#include "charging/ScanUsedListViewController.h"
