#pragma once
// An NFC-e (model 65) as a TX2 note of the point of sale, for the tests that take it through the
// component (converted, signed with its QR code, authorised) and print it: three items, one with a
// discount (95,17 of goods, 2,00 off, 93,17 to pay), paid 60,00 in cash with 6,83 of change and 40,00 by
// debit card.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/services/SefazServer.h"

namespace nfeteste {

// The note 1234 as an NFC-e issued normally; check digit worked out by hand.
inline const QString kChaveNFCe = QStringLiteral("35260311222333000181650010000012341000012342");

// Lines replaced in a TX2 note: each pair is the line's beginning and the whole new line.
inline void Troca(QStringList& l, const QString& inicio, const QString& linha) {
    for (QString& x : l)
        if (x.startsWith(inicio)) {
            x = linha;
            return;
        }
    ADD_FAILURE() << "no line " << inicio.toStdString();
}

struct ItemNFCe {
    QString codigo, descricao, quantidade, unitario, total, desconto;
};

// The NFC-e numbered 1234 of three items, one with a discount, paid by debit card and cash with change;
// dest lines given (none: an unidentified consumer).
inline QString Tx2NFCe(const QString& chave, const QStringList& dest, const QString& tpAmb) {
    const QList<ItemNFCe> itens{
        {"101", "ARROZ TIPO 1 5KG", "2.0000", "25.9000000000", "51.80", ""},
        {"102", "FEIJAO CARIOCA 1KG", "3.0000", "8.4900000000", "25.47", ""},
        {"103", "CAFE TORRADO E MOIDO 500G EMBALAGEM A VACUO", "1.0000", "17.9000000000", "17.90", "2.00"},
    };
    QStringList base = nfeteste::NotaTx2(1234);
    QStringList l = base.mid(0, base.indexOf("INCLUIRITEM"));
    Troca(l, "ID_A03=", "ID_A03=NFe" + chave);
    Troca(l, "mod_B06=", "mod_B06=65");
    Troca(l, "cDV_B23=", "cDV_B23=" + chave.right(1));
    Troca(l, "tpEmis_B22=", "tpEmis_B22=" + chave.mid(34, 1));
    Troca(l, "tpImp_B21=", "tpImp_B21=4");
    Troca(l, "tpAmb_B24=", "tpAmb_B24=" + tpAmb);
    Troca(l, "indFinal_B25a=", "indFinal_B25a=1");
    Troca(l, "CRT_C21=", "CRT_C21=1");
    Troca(l, "vBC_W03=", "vBC_W03=0.00");
    Troca(l, "vICMS_W04=", "vICMS_W04=0.00");
    Troca(l, "vProd_W07=", "vProd_W07=95.17");
    Troca(l, "vDesc_W10=", "vDesc_W10=2.00");
    Troca(l, "vPIS_W13=", "vPIS_W13=0.00");
    Troca(l, "vCOFINS_W14=", "vCOFINS_W14=0.00");
    Troca(l, "vNF_W16=", "vNF_W16=93.17");
    Troca(l, "infCpl_Z03=", "infCpl_Z03=VOLTE SEMPRE");
    // The consumer's group, if any, in place of the fixture's recipient.
    const qsizetype de = l.indexOf("CNPJ_E02=99888777000100");
    const qsizetype ate = l.indexOf("IE_E17=111222333444");
    l.erase(l.begin() + de, l.begin() + ate + 1);
    for (int i = 0; i < dest.size(); ++i) l.insert(de + i, dest[i]);
    int n = 0;
    for (const ItemNFCe& it : itens) {
        l << "INCLUIRITEM" << "nItem_H02=" + QString::number(++n) << "cProd_I02=" + it.codigo << "cEAN_I03=SEM GTIN"
          << "xProd_I04=" + it.descricao << "NCM_I05=10063021" << "CFOP_I08=5102" << "uCom_I09=UN"
          << "qCom_I10=" + it.quantidade << "vUnCom_I10a=" + it.unitario << "vProd_I11=" + it.total
          << "cEANTrib_I12=SEM GTIN" << "uTrib_I13=UN" << "qTrib_I14=" + it.quantidade
          << "vUnTrib_I14a=" + it.unitario;
        if (!it.desconto.isEmpty()) l << "vDesc_I17=" + it.desconto;
        l << "indTot_I17b=1"
          << "orig_N11=0" << "CSOSN_N12a=102" << "CST_Q06=07" << "CST_S06=07" << "SALVARITEM";
    }
    l << "INCLUIRPARTE=YA" << "tPag_YA02=01" << "vPag_YA03=60.00" << "vTroco_YA09=6.83" << "SALVARPARTE=YA";
    l << "INCLUIRPARTE=YA" << "tPag_YA02=04" << "vPag_YA03=40.00" << "SALVARPARTE=YA";
    l << "SALVAR";
    return nfeteste::Junta(l);
}

// The note converted, signed with its QR code and authorised by a tax-authority stand-in of its own, in
// the folder given: the nfeProc the component keeps for it.
inline QString NFCeAutorizada(const QString& pasta, const QStringList& dest = {}, const QString& tpAmb = "2") {
    services::SefazServer sefaz;
    sefaz.Start();
    // The authority receives the note on its day.
    sefaz.DefineRelogio([] { return RecebimentoDasNotas(); });
    edocs::TspdNFe nfe;
    nfe.LoadConfig(Grava(pasta + "/nfeConfig.ini", sefaz.Configuracao()));
    PreparaEmitente(nfe, pasta);
    nfe.IdCSC = "000001";
    nfe.CSC = "A1B2C3D4E5F60718293A4B5C6D7E8F901234";
    const QString assinado =
        nfe.AssinarNota(nfe.ConverterLoteParaXml(Tx2NFCe(kChaveNFCe, dest, tpAmb), edocs::TspdNFe::lkTXTDataSet, "pl_009"));
    const QString resposta = nfe.EnviarNF("1", assinado);
    const qsizetype i = resposta.indexOf("<nRec>");
    nfe.ConsultarRecibo(resposta.mid(i + 6, resposta.indexOf("</nRec>") - i - 6));
    QFile f(nfe.DiretorioXmlDestinatario + kChaveNFCe + "-nfe.xml");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace nfeteste
