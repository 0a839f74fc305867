/*
 * Maps each module window's form name to a factory that builds that window on a given database
 * connection. Hand-written window classes are registered through made, which takes its key from
 * the class's own FormName. Each code-table editor comes from reference::codeTableEditors and
 * becomes a generic reference::ModuleWindow built from its declaration. The whole map is built
 * once, on the first call to ModuleWindows::factories, and shared after that.
 */
#include "shell/ModuleWindows.h"

#include "accounts/PayablesWindow.h"
#include "accounts/ReceivablesWindow.h"
#include "accounts/StatementWindow.h"
#include "production/CustomerMaterialInspectionWindow.h"
#include "production/ProcessingDailyReportWindow.h"
#include "production/RequisitionApprovalWindow.h"
#include "production/RequisitionWindow.h"
#include "purchasing/PurchaseOrderWindow.h"
#include "purchasing/SupplierPriceComparisonWindow.h"
#include "purchasing/SupplierQuotationDetailWindow.h"
#include "purchasing/SupplierQuotationWindow.h"
#include "reference/CodeTableEditors.h"
#include "reference/CustomerRegisterWindow.h"
#include "reference/SupplierRegisterWindow.h"
#include "sales/CustomerOrderWindow.h"
#include "sales/CustomerQuotationWindow.h"
#include "sales/PriceComparisonWindow.h"
#include "sales/ProcessingOrderWindow.h"
#include "sales/QuotationDetailWindow.h"
#include "shell/AccountRegistrationWindow.h"
#include "shell/ChangeLogWindow.h"
#include "shell/PasswordChangeWindow.h"
#include "shell/RightsWindow.h"
#include "shipping/ReturnsWindow.h"
#include "shipping/ShippingNoteWindow.h"
#include "stock/GreigeFabricWindow.h"
#include "stock/MaterialInspectionWindow.h"
#include "stock/MaterialMasterWindow.h"
#include "stock/MonthClosingWindow.h"
#include "stock/MonthlyStockWindow.h"
#include "stock/StockInquiryWindow.h"
#include "stock/StocktakingWindow.h"
#include "stock/SupplierDeliveryWindow.h"

namespace shell {

namespace {

// Requires Window to have a static FormName and a constructor that takes a db::Connection. The
// lambda captures nothing and creates a new window on every call.
template <class Window>
std::pair<QString, WindowFactory> made()
{
    return {Window::FormName, [](db::Connection &connection) -> QWidget * { return new Window(connection); }};
}

// The declaration is captured by value, so the factory still works after the editor list it came
// from is gone. Each call builds a new ModuleWindow from that copy.
WindowFactory declared(const reference::ModuleDeclaration &declaration)
{
    return [declaration](db::Connection &connection) -> QWidget * {
        return new reference::ModuleWindow(connection, declaration);
    };
}

// Hand-written windows are listed first and the code-table editors are added after them.
QHash<QString, WindowFactory> allFactories()
{
    QHash<QString, WindowFactory> all{
        made<reference::CustomerRegisterWindow>(),
        made<reference::SupplierRegisterWindow>(),
        made<AccountRegistrationWindow>(),
        made<PasswordChangeWindow>(),
        made<RightsWindow>(),
        made<ChangeLogWindow>(),
        made<production::RequisitionApprovalWindow>(),
        made<production::RequisitionWindow>(),
        made<production::ProcessingDailyReportWindow>(),
        made<sales::ProcessingOrderWindow>(),
        made<sales::CustomerOrderWindow>(),
        made<stock::MonthlyStockWindow>(),
        made<stock::MonthClosingWindow>(),
        made<stock::MaterialInspectionWindow>(),
        made<stock::StockInquiryWindow>(),
        made<stock::SupplierDeliveryWindow>(),
        made<stock::GreigeFabricWindow>(),
        made<stock::StocktakingWindow>(),
        made<stock::MaterialMasterWindow>(),
        made<purchasing::PurchaseOrderWindow>(),
        made<shipping::ShippingNoteWindow>(),
        made<accounts::StatementWindow>(),
        made<accounts::ReceivablesWindow>(),
        made<accounts::PayablesWindow>(),
        made<production::CustomerMaterialInspectionWindow>(),
        made<shipping::ReturnsWindow>(),
        made<sales::CustomerQuotationWindow>(),
        made<sales::QuotationDetailWindow>(),
        made<sales::PriceComparisonWindow>(),
        made<purchasing::SupplierQuotationWindow>(),
        made<purchasing::SupplierQuotationDetailWindow>(),
        made<purchasing::SupplierPriceComparisonWindow>(),
    };
    // QHash::insert replaces an existing entry with the same key, so an editor whose windowClass
    // equals a hand-written FormName takes that form name over.
    for (const reference::ModuleDeclaration &editor : reference::codeTableEditors())
        all.insert(editor.windowClass, declared(editor));
    return all;
}

} // namespace

// Built on the first call and kept for the program's lifetime, so every caller gets the same map.
const QHash<QString, WindowFactory> &ModuleWindows::factories()
{
    static const QHash<QString, WindowFactory> all = allFactories();
    return all;
}

} // namespace shell
