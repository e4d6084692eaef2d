/*
 * Defines the home page's constructor, which adds nothing to a plain QWidget.
 */
#include "screens/page.h"

PinterestPage::PinterestPage() = default;
