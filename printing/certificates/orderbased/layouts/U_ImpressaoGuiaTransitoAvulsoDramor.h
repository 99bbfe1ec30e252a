#pragma once
// Dramor's transit guide typed by hand on the host's stand-alone certificate screen: the typed products
// fifteen a page from row 12, a row of asterisks, "OBS:" and the observation completed with "X" lines
// down to row 25, and the guide's closing block. Nothing is written to the database.

class TF_CertificadoInspecaoAvulsa;

void ImprimeGuiaTransitoAvulsoDramor(TF_CertificadoInspecaoAvulsa** formulario);
