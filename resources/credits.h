/* The About box's four credit lines, top to bottom. */
#ifndef QUORVANE_CREDITS_H
#define QUORVANE_CREDITS_H

#define QUORVANE_CREDIT_RIGHTS "Copyright (C) 2026 The Quorvane"
#define QUORVANE_CREDIT_SOFTWARE "Software: The Quorvane developers, 2026"
#define QUORVANE_CREDIT_GLOBE "Globe data: Natural Earth 4.1.0, 2018"
#define QUORVANE_CREDIT_DAILY "Holidays: date-holidays 3.37.0, 2026"

#endif
