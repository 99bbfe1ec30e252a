#pragma once
// The Dramor plant's order-based sanitary certificate: one certificate per note, its items closed by an
// observation block, on the screen's second printer.

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPedidoDramor(TF_CertificadoInspecao** formulario);
