/*
 * Holds one equipment record as a plain aggregate: a string id followed by 76 ints. It has no
 * constructor, so brace initialisation fills the members purely by position.
 */
#pragma once

#include <string>

/// An equipment row laid flat, with abbreviated column names. It is made from all 77 values, in this order.
struct equipment_Test {
    // The one text value comes first, so the numbers start at the second position. Moving or
    // inserting an int further down still compiles, but shifts later values into other columns,
    // since the ints share one type.
    std::string equipment_id;
    int resin = 0, esin = 0, resid = 0, esid = 0, regscID = 0, egID = 0;
    int reruclID = 0, rerucoID = 0, eruID = 0, regcID = 0, retcID = 0, resm = 0;
    int el = 0, rettclID = 0, rettcoID = 0, ett = 0, restcID = 0, respcID1 = 0;
    int espID = 0, rept1 = 0, ept1 = 0, reccID1 = 0, repmn1 = 0, repmx1 = 0;
    int rept2 = 0, ept2 = 0, reccID2 = 0, repmn2 = 0, repmx2 = 0, ecpav = 0;
    int ecpat = 0, recaps = 0, recpadcID1 = 0, ecpadID1 = 0, recpaclID1 = 0, recpacoID1 = 0;
    int ecpa1 = 0, recpadcID2 = 0, ecpadID2 = 0, recpaclID2 = 0, recpacoID2 = 0, ecpa2 = 0;
    int recpadcID3 = 0, ecpadID3 = 0, recpaclID3 = 0, recpacoID3 = 0, ecpa3 = 0, recpadcID4 = 0;
    int ecpadID4 = 0, recpaclID4 = 0, recpacoID4 = 0, ecpadd4 = 0, recpaclIDb = 0, recpacoIDb = 0;
    int ecpab = 0, regs1clID1 = 0, regs1coID1 = 0, egs1 = 0, regs2clID2 = 0, regs2coID2 = 0;
    int egs2 = 0, res1clID1 = 0, res1coID1 = 0, es1 = 0, res1 = 0, ess1 = 0;
    int res2clID2 = 0, res2coID2 = 0, es2 = 0, res2 = 0, ess2 = 0, res3clID3 = 0;
    int res3coID3 = 0, es3 = 0, res3 = 0, ess3 = 0;
};
