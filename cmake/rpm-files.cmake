# What only the RPMs hold, installed by both the main tree and the RPM tree
# (cmake/rpm-tree.cmake): each package's licence, in the folder that
# rpm's %license uses, as components data_RuntimeRpm and data_DevelopmentRpm
# that a plain install leaves out.
#
# The packages are split as Fedora splits them: data-report (the program
# and its man page) and data-report-devel (what other code builds against).
# The RPMs are made of the static build only (a shared build makes none), so
# the static library stays in -devel, which provides data-report-static, as
# Fedora's guidelines ask of a package that ships static libraries only.
set(data_RPM_RUNTIME_PACKAGE "${PROJECT_NAME}")
set(data_RPM_DEVELOPMENT_PACKAGE "${PROJECT_NAME}-devel")
foreach(component IN ITEMS Runtime Development)
  string(TOUPPER "${component}" upper)
  set(licence_dir "${CMAKE_INSTALL_DATAROOTDIR}/licenses/${data_RPM_${upper}_PACKAGE}")
  install(
      FILES "${PROJECT_SOURCE_DIR}/LICENSE"
      DESTINATION "${licence_dir}"
      COMPONENT "data_${component}Rpm"
      EXCLUDE_FROM_ALL
  )
  set(data_RPM_${upper}_LICENCE "${licence_dir}/LICENSE")
endforeach()
