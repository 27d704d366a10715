// Every resource id of the program, shared by the resource script and the
// code. Only #defines, so that the resource compiler can read it.
#pragma once

// ---- String table ----------------------------------------------------------
#define IDS_DESCRIPTION 1
#define IDS_SITE_ADDRESS 2
#define IDS_LOCATE_BROWSER 3
#define IDS_TODAY 4
#define IDS_SHELL_OPEN_COMMAND 5
#define IDS_HTM 6
#define IDS_EXE 7
#define IDS_NEEDS_256_COLOURS 8
#define IDS_SAVER_TITLE 12
#define IDS_AM 13
#define IDS_PM 14
// The class library takes its message-box caption from this entry.
#define AFX_IDS_APP_TITLE 57344

// ---- Own resource types ------------------------------------------------------
#define RT_IMAGE_ID 300
#define RT_TEXT_ID 301

// ---- Dialogs -------------------------------------------------------------------
#define IDD_ABOUT 100
#define IDD_SETTINGS 102
#define IDD_PASSWORD 139

// ---- Icons and cursors -----------------------------------------------------------
#define IDI_QUORVANE 128
#define IDC_SPIN_FORWARD 132
#define IDC_SPIN_BACKWARD 133

// ---- Controls of the settings dialog ----------------------------------------------
#define IDC_BROWSER_PATH 1000
#define IDC_TIME_ZONE 1003
#define IDC_BROWSE 1008
#define IDC_ABOUT 1009
#define IDC_DAYLIGHT_SAVING 1025
#define IDC_PASSWORD 1026
#define IDC_CONFIRM 1027
#define IDC_PASSWORD_PROTECTED 1028
#define IDC_PASSWORD_GROUP 1029
#define IDC_PASSWORD_LABEL 1031
#define IDC_CONFIRM_LABEL 1032
#define IDC_IDLE_MINUTES 1033
#define IDC_IDLE_START 1034

// ---- Controls of the saver window ----------------------------------------------------
// The password prompt's edit shares this id with the city list; they never
// live in the same window.
#define IDC_CITY_LIST 1026
