/*
 * Only passes the parent on to the platform ViewController's constructor.
 */
#include "app/ViewController.h"

namespace app {
ViewController::ViewController(QWidget *parent)
    : ::ViewController(parent)
{
}
} // namespace app
