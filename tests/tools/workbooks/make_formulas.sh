#!/bin/sh
# Writes the workbooks of formulas again with every writer that the package manager gives (python3-openpyxl,
# python3-xlsxwriter, libreoffice-calc-nogui, gnumeric); the tests read the saved files and need none of them.
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 make_formulas.py "$work"
cp "$work/formulas.openpyxl.xlsx" "$work/formulas.xlsxwriter.xlsx" .
# The office suite calculates a workbook whose formulas have no results when it opens it.
soffice --headless --convert-to xlsx --outdir "$work/suite" formulas.openpyxl.xlsx >/dev/null
soffice --headless --convert-to xls --outdir "$work/suite" formulas.openpyxl.xlsx >/dev/null
cp "$work/suite/formulas.openpyxl.xlsx" formulas.office-suite.xlsx
cp "$work/suite/formulas.openpyxl.xls" formulas.office-suite.xls
# Through its own format and back it keeps the results without calculating again, and its .xls then holds each text
# result as the number 0.
soffice --headless --convert-to fods --outdir "$work/kept" formulas.office-suite.xlsx >/dev/null
soffice --headless --convert-to xls --outdir "$work/kept" "$work/kept/formulas.office-suite.fods" >/dev/null
cp "$work/kept/formulas.office-suite.xls" formulas-uncalculated.office-suite.xls
ssconvert formulas.openpyxl.xlsx formulas.second-program.xlsx 2>/dev/null
ssconvert formulas.openpyxl.xlsx formulas.second-program.xls 2>/dev/null
soffice --headless --convert-to xls --outdir "$work/flags" flags.fods >/dev/null
soffice --headless --convert-to xlsx --outdir "$work/flags" flags.fods >/dev/null
cp "$work/flags/flags.xls" flags.office-suite.xls
cp "$work/flags/flags.xlsx" flags.office-suite.xlsx
/usr/bin/python3 make_lookups.py "$work/lookups.xlsx"
soffice --headless --convert-to xlsx --outdir "$work/lookups" "$work/lookups.xlsx" >/dev/null
soffice --headless --convert-to fods --outdir "$work/lookups" "$work/lookups/lookups.xlsx" >/dev/null
soffice --headless --convert-to xls --outdir "$work/lookups" "$work/lookups/lookups.fods" >/dev/null
cp "$work/lookups/lookups.xls" lookups-uncalculated.office-suite.xls
ssconvert "$work/lookups.xlsx" lookups.second-program.xls 2>/dev/null
# Results of 0 and of the empty text that each program saved in its .xls, which stand.
/usr/bin/python3 make_saved_results.py "$work/saved-results.xlsx"
soffice --headless --convert-to xls --outdir "$work/saved" "$work/saved-results.xlsx" >/dev/null
cp "$work/saved/saved-results.xls" saved-results.office-suite.xls
ssconvert --recalc "$work/saved-results.xlsx" saved-results.second-program.xls 2>/dev/null
