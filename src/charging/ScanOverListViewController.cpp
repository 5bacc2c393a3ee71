#include "charging/ScanOverListViewController.h"
