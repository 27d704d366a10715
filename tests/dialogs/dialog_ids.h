// Ids of the test dialogs, shared by their resource script and the tests.
#pragma once

#define IDI_TEST_ICON 128
#define IDD_CONTROLS 200
#define IDD_FORM 201

#define IDC_NAME 101
#define IDC_SECRET 102
#define IDC_REMEMBER 103
#define IDC_MANUAL 104
#define IDC_SORTED 105
#define IDC_UNSORTED 106
#define IDC_APPLY 110
#define IDC_LABEL 120
