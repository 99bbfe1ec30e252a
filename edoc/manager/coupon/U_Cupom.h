#pragma once
// The point-of-sale coupon types the e-Doc manager and the SAT client share.

#include <QString>
#include <QStringList>

// Which connection the coupon statements run on: tcBDE the plug-in's Data_Base, tcDBE the point of
// sale's own.
enum TTipoConexao { tcBDE, tcDBE };
// Who runs the coupon operations, which decides how they are logged.
enum TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };
// How a coupon is issued: NFC-e, NF-e of the coupon, or CF-e through the SAT.
enum TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };

// A coupon's TX2 batch between the builder and the send.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;
    QString chave_acesso, situacao, descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = teNFCE;
};

// The manager's NFC-e/NF-e service status: 0 normal, 1 FS/FSDA, 2 DPEC, 3 SCAN, 4 SVCAN/EPEC, 5 SVCRS.
struct TStatusNFCe {
    QString Ambiente, SitScan, SitSefaz;
    int Modo = 0;
};
