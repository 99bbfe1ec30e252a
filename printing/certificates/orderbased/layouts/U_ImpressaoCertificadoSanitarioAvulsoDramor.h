#pragma once
// Dramor's sanitary certificate typed by hand on the host's stand-alone certificate screen: the typed
// products twelve a page from row 11, a row of asterisks, the observation completed with "X" lines down
// to row 22, and the closing block. Nothing is written to the database.

class TF_CertificadoInspecaoAvulsa;

void ImprimeCertificadoSanitarioAvulsoDramor(TF_CertificadoInspecaoAvulsa** formulario);
