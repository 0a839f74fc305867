/*
 * Keeps the one ordered table of menu bar entries and derives from it the windows whose rights are
 * set per account. Each entry gives its menu path, the action's objectName, a shortcut, the form
 * name of the window it opens and that window's caption. The table is built on the first call to
 * menuItems and returned by reference after that. grantedWindows walks the table in order and
 * keeps only the entries that open a window which is neither administrator-only nor the password
 * form.
 */
#include "shell/MenuItems.h"

#include "db/OperatorRights.h"

namespace shell {

const QVector<MenuItem> &menuItems()
{
    // Submenu captions used by several entries are kept in variables so that every entry of one
    // submenu carries exactly the same text, trailing spaces included.
    const QString operators = QStringLiteral("操作员管理");
    const QString quotations = QStringLiteral("报价管理");
    const QString purchasing = QStringLiteral("采购管理");
    const QString intake = QStringLiteral("进仓管理    ");
    const QString stock = QStringLiteral("库存管理    ");
    const QString issue = QStringLiteral("出仓管理    ");
    const QString producing = QStringLiteral("生产管理    ");
    static const QVector<MenuItem> items{
        {{System, operators, QStringLiteral("注册/注销操作员")}, "N72", "Ctrl+A", "TZhuCheF", "注册/注销操作员"},
        {{System, operators, QStringLiteral("密码修改")}, "N73", "Ctrl+B", "TXiuGaiF", "密码修改"},
        {{System, operators, QStringLiteral("操作员权限")}, "N78", "", "TQuanXianF", "操作员权限"},
        {{System, QStringLiteral("操作日志")}, "N79", "", "TRiZhiF", "操作日志"},
        {{System, Separator}},
        {{System, QStringLiteral("退出系统")}, "N71"},
        {{Basic, QStringLiteral("部门资料")}, "N1", "Ctrl+D", "TSectionForm", "部门基本资料维护"},
        {{Basic, Separator}},
        {{Basic, QStringLiteral("物品类别")}, "N2", "Ctrl+E", "TTypeF", "物品类别基本资料维护"},
        {{Basic, QStringLiteral("物品颜色")}, "N3", "Ctrl+F", "TColorF", "颜色基本资料维护"},
        {{Basic, Separator}},
        {{Basic, QStringLiteral("幅宽资料")}, "N4", "Ctrl+G", "TWidthF", "幅宽基本资料维护"},
        {{Basic, QStringLiteral("规格资料")}, "N5", "Ctrl+H", "TStandardF", "规格基本资料维护"},
        {{Basic, QStringLiteral("汇率资料")}, "N6", "Ctrl+I", "TExchangeF", "汇率基本资料维护"},
        {{Basic, QStringLiteral("付款方式")}, "N7", "Ctrl+I", "TPaywayF", "付款方式基本资料维护", false},
        {{Business, QStringLiteral("客户资料")}, "N16", "Ctrl+J", "TCustomerF", "客户基本资料维护"},
        {{Business, Separator}},
        {{Business, quotations, QStringLiteral("报价单")}, "N19", "Ctrl+K", "TPriceF", "客户报价单管理"},
        {{Business, quotations, QStringLiteral("报价明细表")}, "N20", "Ctrl+L", "TcpricedetailF", "客户报价明细表"},
        {{Business, quotations, QStringLiteral("报价比价表")}, "N21", "Ctrl+M", "TPriceCompareF", "客户报价比价表"},
        {{Business, QStringLiteral("客户订单管理")}, "N18", "", "TOrderF", "客戶訂單管理"},
        {{Business, Separator}},
        {{Business, QStringLiteral("开现场加工单")}, "N54", "Ctrl+N", "TXianChangJiaGongF", "现场加工单"},
        {{Purchase, QStringLiteral("厂商资料")}, "N25", "Ctrl+O", "TFactoryF", "厂商基本资料维护"},
        {{Purchase, Separator}},
        {{Purchase, purchasing, QStringLiteral("报价单")}, "N29", "Ctrl+P", "TFacpriceF", "厂商报价单管理"},
        {{Purchase, purchasing, QStringLiteral("报价明细表")}, "N30", "Ctrl+Q", "TcpricedetailF2", "厂商报价明细表"},
        {{Purchase, purchasing, QStringLiteral("报价比价表")}, "N31", "Ctrl+R", "TFpricecompareF", "厂商报价比价表"},
        {{Purchase, QStringLiteral("订购单管理")}, "N27", "", "TdinggoudanF", "订购单管理"},
        {{Warehouse, intake, QStringLiteral("厂商送货")}, "N38", "", "TFsendF", "厂商送货单"},
        {{Warehouse, intake, QStringLiteral("材料检验")}, "N39", "", "TStuffCheckF", "材料验收"},
        {{Warehouse, Separator}},
        {{Warehouse, stock, QStringLiteral("胚布管理")}, "N43", "Ctrl+X", "TPeiBuF", "胚布管理"},
        {{Warehouse, stock, Separator}},
        {{Warehouse, stock, QStringLiteral("库存月报表")}, "N46", "Ctrl+Alt+A", "TKuCunBanBiaoF", "库存月报表"},
        {{Warehouse, stock, QStringLiteral("月结")}, "N49", "", "TYueJieF", "月结"},
        {{Warehouse, stock, Separator}},
        {{Warehouse, stock, QStringLiteral("现有库存查询")}, "N47", "Ctrl+Alt+B", "TKuCunChaF", "现有库存查询"},
        {{Warehouse, stock, QStringLiteral("盘点资料表")}, "N48", "Ctrl+Alt+C", "TKuCunPanF", "盘点资料表"},
        {{Warehouse, stock, QStringLiteral("材料整体资料")}, "N22", "", "TCaiZhengF", "材料整体资料录入窗"},
        {{Warehouse, Separator}},
        {{Warehouse, issue, QStringLiteral("领料单审核")}, "N52", "Ctrl+Alt+D", "TLinLiaoShenF", "领料单审核"},
        {{Production, producing, QStringLiteral("客户材料验收")}, "N60", "Ctrl+Alt+E", "TStuffReportF", "客户材料检验报告表"},
        {{Production, producing, Separator}},
        {{Production, producing, QStringLiteral("开领料单")}, "N62", "Ctrl+Alt+F", "TKaiLinLiaoF", "开领料单"},
        {{Production, producing, Separator}},
        {{Production, producing, QStringLiteral("现场加工日报表")}, "N65", "Ctrl+Alt+H", "TJiaGongRiBaoF", "现场加工日报表"},
        {{Production, Separator}},
        {{Production, QStringLiteral("出货单   ")}, "N57", "", "TChuHuoF", "出货单管理"},
        {{Production, Separator}},
        {{Production, QStringLiteral("退货管理    ")}, "N59", "", "TBackF", "不良品退料窗"},
        {{Accounts, QStringLiteral("请款明细表")}, "N74", "Ctrl+Alt+L", "TQingKuanMingXiF", "请款明细表窗口"},
        {{Accounts, Separator}},
        {{Accounts, QStringLiteral("应收款明细表")}, "N76", "Ctrl+Alt+M", "TYingShouF", "应收款明细表"},
        {{Accounts, QStringLiteral("应付款明细表")}, "N77", "", "TYingFuF", "应付款明细表"},
    };
    // The reference stays valid because it refers to the static table.
    return items;
}

// Keeps menu order, so the rights grid lists windows in the same order as the menu.
QVector<MenuWindow> grantedWindows()
{
    QVector<MenuWindow> windows;
    for (const MenuItem &entry : menuItems()) {
        // Separators and the N71 item leave window at its empty default, so their form is empty
        // and they are skipped.
        const QString form = QString::fromLatin1(entry.window);
        // Administrator-only forms and the password form are not granted per account, so they are
        // left out of the list.
        if (form.isEmpty() || db::OperatorRights::AdministratorForms.contains(form)
            || form == db::OperatorRights::PasswordForm)
            continue;
        // Captions are written in Chinese in the source, so they are read as UTF-8, while form
        // names are plain class names read as Latin-1. For example, the N1 entry gives
        // {"TSectionForm", "部门基本资料维护"} unless TSectionForm is an administrator form.
        windows.append({form, QString::fromUtf8(entry.caption)});
    }
    return windows;
}

} // namespace shell
