@echo off
rem Removes what register.cmd recorded. The preset library itself stays.
setlocal
set "key=HKLM\SOFTWARE\Classes\CLSID\{365AB2C5-FD28-4D7E-938E-E2458050F332}"
reg delete "%key%" /f /reg:32 >nul 2>&1
if not defined ProgramFiles(x86) goto done
reg delete "%key%" /f /reg:64 >nul 2>&1
:done
echo zt:Reverb's registration was removed.
exit /b 0
