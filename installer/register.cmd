@echo off
rem Records the folder this script is in as the zt:Reverb folder of the preset
rem library (ztReverbVST.ini) and the help (CorvaneztReverb.chm), for 32-bit
rem and 64-bit hosts. Run it as administrator from the folder where these
rem files will stay.
setlocal
set "folder=%~dp0"
set "folder=%folder:~0,-1%"
set "key=HKLM\SOFTWARE\Classes\CLSID\{365AB2C5-FD28-4D7E-938E-E2458050F332}"
reg add "%key%" /v PluginPath /t REG_SZ /d "%folder%" /f /reg:32 >nul
if errorlevel 1 goto failed
rem Only 64-bit Windows has a second registry view (and this variable).
if not defined ProgramFiles(x86) goto done
reg add "%key%" /v PluginPath /t REG_SZ /d "%folder%" /f /reg:64 >nul
if errorlevel 1 goto failed
:done
echo zt:Reverb will keep its presets in "%folder%".
exit /b 0
:failed
echo Could not write the registry. Run this script as administrator.
exit /b 1
