#pragma once

namespace vantorel::larkmoor {

class CTidewickDlg;
class CWebBrowser;
class Logon;

/// The program's three long-lived objects. Made at its start and never freed: the end of the process
/// reclaims them. The dialog's threads reach the logon object and the web view through it.
struct PatcherWindows {
    CTidewickDlg* dialog = nullptr;
    CWebBrowser* webView = nullptr;  ///< Set by the dialog's start.
    Logon* logon = nullptr;
};

}  // namespace vantorel::larkmoor
