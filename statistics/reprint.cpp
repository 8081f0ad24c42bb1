/*
 * Storage for the two globals declared in reprint.h; both start empty.
 */
#include "statistics/reprint.h"

QString ReprintBillNo;
QString ReprintCardNo;
