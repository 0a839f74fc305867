# The program as a Debian package (cmake --build build --target package, or
# cpack in the build folder): the program in /usr/bin, its desktop entry and
# icon. Every user's database lies in that user's data folder, which the
# package neither ships nor removes.
include(GNUInstallDirs)

install(TARGETS yingfengda RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/shell/install/yingfengda.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/shell/install/yingfengda.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yingfengda)
set(CPACK_PACKAGE_VENDOR "临江盈丰达贴合鞋材有限公司")
set(CPACK_PACKAGE_CONTACT "盈丰达管理系统开发组 <yingfengda@yingfengda.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "盈丰达管理系统：贴合鞋材厂的报价、订单、库存、生产、出货与帐款")
set(CPACK_PACKAGE_DESCRIPTION
    "鞋材贴合厂的管理程序：基础资料、客户与供应商、报价、订单、进出仓、盘点、\n生产日报、出货单、对帐单、应收应付及其打印。使用内嵌的 SQLite 数据库，\n或几个工作站共用的 PostgreSQL 服务器。")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the program links are found by dpkg-shlibdeps; what Qt loads
# at run time is named here: the database drivers, the Chinese texts of
# Qt's own dialogs, and the font the windows and printouts are set in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, qt6-translations-l10n, fonts-noto-cjk")
include(CPack)
