/*
 * Builds, line by line, the text expected for the two manifests of the fixture. Each manifest
 * starts from a common header, adds its unloading city with the documents for it, then the road
 * block and the groups that follow it. The test joins the lists with kCrLf and compares the result
 * with the batch the manager received and with ARQUIVO_TX2, so the order of the lines counts as
 * much as their content. The values mirror the rows MDFeTeste inserts, and a change there has to
 * be repeated here.
 */
#pragma once
// The TX2 lines of the two manifests of the MDF-e fixture, as every back end hands them over.

#include "edoc/tests/MDFeTeste.h"

namespace mdfe_tx2 {

// The header block of a manifest of the fixture.
inline QStringList Cabecalho(int id, int numero, const QString& chave, const char* tpTransp,
                             const QStringList& quantidades) {
    // cMDF_11 is the row's id padded to eight digits, so 21 gives 00000021, while nMDF_10 carries
    // the number, 55, without padding. tpTransp is a plain char pointer, so the text before it has
    // to be a QString for the + to join them.
    QStringList l{"incluirenviMDFe",
                  "idLote=1",
                  "versao=3.00",
                  "versao_2=3.00",
                  "id_3=MDFe" + chave,
                  "cUF_5=50",
                  "tpAmb_6=2",
                  "tpEmit_7=2",
                  QStringLiteral("tpTransp_20=") + tpTransp,
                  "mod_8=58",
                  "serie_9=1",
                  "nMDF_10=" + QString::number(numero),
                  QStringLiteral("cMDF_11=%1").arg(id, 8, 10, QLatin1Char('0')),
                  "cDV_12=9",
                  "modal_13=1",
                  "dhEmi_14=2026-03-10T09:30:00-04:00",
                  "tpEmis_15=1",
                  "procEmi_16=0",
                  "verProc_17=3.00",
                  "UFIni_18=MS",
                  "UFFim_19=SP",
                  "CNPJ_26=11222333000181",
                  "IE_27=283000001",
                  "xNome_28=FRIGORIFICO TESTE",
                  "xFant_29=FRIGOTESTE",
                  "xLgr_31=RUA DAS INDUSTRIAS",
                  "nro_32=100",
                  "xBairro_34=DISTRITO INDUSTRIAL",
                  "cMun_35=5002704",
                  "xMun_36=CAMPO GRANDE",
                  "CEP_37=79100000",
                  "UF_38=MS",
                  "fone_39=6733330000",
                  "email_40=fiscal@frigoteste.example",
                  "versaoModal_42=3.00"};
    // Callers pass only the counts above zero: manifest 21 has 1, 1, 1 and 0 in its row, so three
    // lines go in and the fourth count has none.
    l << quantidades;
    // Stored values change form on the way: NCM 0201.30.00 becomes 02013000, CEP 79100-000 becomes
    // 79100000 and cargo type 5 becomes 05. The group closes right after FONE_182 because SetUp
    // leaves ENVIA_HASH_RESP_TECNICO at 0; with 1, the two CSRT lines come in between.
    l << "vCarga_73=15000.50"
      << "cUnid_74=01"
      << "qCarga_75=1000.0001"
      << "infCpl_80=CARGA REFRIGERADA"
      << "tpCarga_200=05"
      << "xProd_201=CARNE BOVINA"
      << "NCM_203=02013000"
      << "CEP_204=79100000"
      << "CEP_207=01001000"
      << "CNPJ_179=99888777000166"
      << "XCONTATO_180=SUPORTE"
      << "EMAIL_181=suporte@corvana.example"
      << "FONE_182=6733334444"
      << "salvarenviMDFe"
      << "incluirinfMunCarrega"
      << "cMunCarrega_21=5002704"
      << "xMunCarrega_22=CAMPO GRANDE"
      << "salvarinfMunCarrega"
      << "incluirinfPercurso"
      << "UFPer_24=PR"
      << "salvarinfPercurso";
    return l;
}

// The traction vehicle's block, from the ORDEM 1 row that both manifests get. The group closes
// here, so CIOT, drivers and trailers follow it as groups of their own.
inline QStringList Rodo(bool nt2021001) {
    QStringList l{"incluirRodo",      "RNTRC_rodo_2=12345678", "cInt_rodo_5=1",   "placa_rodo_6=ABC1D23",
                  "tara_rodo_7=8000", "capKG_rodo_8=30000",    "capM3_rodo_9=90", "tpRod_rodo_34=03",
                  "tpCar_rodo_35=02", "UF_rodo_36=MS"};
    // The 07 is COMBINACAO_VEICULAR 7 of the toll voucher row, padded to two digits. It has to
    // stand before salvarRodo, which ends the group.
    if (nt2021001) l << "CATEGCOMBVEIC_RODO_213=07";
    l << "salvarRodo";
    return l;
}

// Manifest 21 (number 55): everything the fixture gives it.
inline QStringList Manifesto21(bool nt2021001) {
    QStringList l = Cabecalho(21, 55, MDFeTeste::Chave("58", "1", "000000055"), "1",
                              {"qCTe_69=1", "qCT_70=1", "qNFe_71=1"});
    // The four documents share one city, so a single infMunDescarga group encloses them. The NF-e
    // row holds just ID_NOTA_FISCAL 500; its key and the SegCodBarra_59 value are those of that
    // note.
    l << "incluirinfMunDescarga"
      << "cMunDescarga_46=3550308"
      << "xMunDescarga_47=SAO PAULO"
      << "incluirinfCTe"
      << "chCTe_49=" + MDFeTeste::Chave("57", "1", "000000005") << "salvarinfCTe"
      << "incluirinfCT"
      << "nCT_52=123"
      << "serie_53=1"
      << "dEmi_55=2026-03-09"
      << "vCarga_56=2500"
      << "salvarinfCT"
      << "incluirinfNFe"
      << "chNFe_58=" + MDFeTeste::Chave("55", "5", "000000077")
      << "SegCodBarra_59=123456789012345678901234567890123456"
      << "salvarinfNFe"
      << "incluirinfNF"
      << "CNPJ_61=22333444000155"
      << "UF_62=SP"
      << "nNF_63=900"
      << "serie_64=2"
      << "dEmi_65=2026-03-08"
      << "vNF_66=1800"
      << "salvarinfNF"
      << "salvarinfMunDescarga"
      << "incluirlacres"
      << "nLacre_77=L001"
      << "salvarlacres"
      << "incluirlacres"
      << "nLacre_77=L002"
      << "salvarlacres";
    l << Rodo(nt2021001);
    // CIOT 123456789 is padded to twelve digits and the owner's RNTRC 765432 to eight. Trailer 4
    // has OUTRO_PROPRIETARIO 0, so its group goes from capM3 straight to tpCar_rodo_43, although
    // its row has the owner columns filled.
    l << "INCLUIRINFCIOT"
      << "CIOT_rodo_3=000123456789"
      << "CNPJ_rodo_161=33444555000166"
      << "SALVARINFCIOT"
      << "incluircondutor"
      << "xNome_rodo_13=JOAO DA SILVA"
      << "CPF_rodo_14=12345678901"
      << "salvarcondutor"
      << "incluirveicReboque"
      << "cInt_rodo_16=2"
      << "placa_rodo_17=DEF4G56"
      << "tara_rodo_18=7000"
      << "capKG_rodo_19=25000"
      << "capM3_rodo_20=80"
      << "CNPJ_rodo_38=44555666000177"
      << "RNTRC_rodo_22=00765432"
      << "xNome_rodo_39=TRANSPORTES TERCEIRO"
      << "IE_rodo_40=123456789"
      << "UF_rodo_41=SP"
      << "tpProp_42=2"
      << "tpCar_rodo_43=02"
      << "UF_rodo_44=SP"
      << "salvarveicReboque"
      << "incluirveicReboque"
      << "cInt_rodo_16=4"
      << "placa_rodo_17=GHI7J89"
      << "tara_rodo_18=6500"
      << "capKG_rodo_19=24000"
      << "capM3_rodo_20=75"
      << "tpCar_rodo_43=02"
      << "UF_rodo_44=MS"
      << "salvarveicReboque"
      << "incluirdisp"
      << "CNPJForn_rodo_25=55666777000188"
      << "CNPJPg_rodo_26=11222333000181"
      << "nCompra_rodo_27=VP001"
      << "vValePed_rodo_71=150.00";
    // The disp group is still open at this point, so the optional line falls inside it.
    if (nt2021001) l << "tpValePed_rodo_212=01";
    l << "salvardisp";
    // The CIOT row leaves the contractor out.
    l << "incluirseg"
      << "respSeg_153=1"
      << "CNPJ_154=11222333000181"
      << "xSeg_156=SEGURADORA BOA"
      << "CNPJ_157=66777888000199"
      << "nApol_158=AP123"
      << "INCLUIRNAVER"
      << "nAver_159=AV001"
      << "SALVARNAVER"
      << "salvarseg";
    l << "incluirinfPag"
      << "xnome_185=TRANSPORTES RAPIDO"
      << "CNPJ_187=12345678000195"
      << "vContrato_189=3000.00"
      << "indPag_190=1";
    // The payment row stores both the PIX key and the bank data, so the flag alone decides which
    // is expected. Bank 1 becomes 001, and agency 1234 with digit 5 becomes 12345.
    if (nt2021001)
        l << "PIX_215=pix@frigo.example";
    else
        l << "codBanco_191=001"
          << "codAgencia_192=12345";
    l << "salvarinfPag";
    // The fixture has a second component, of type 98, which gets no group.
    l << "incluirComp"
      << "tpComp_194=01"
      << "vComp_195=3000.00"
      << "xComp_196=FRETE"
      << "salvarComp";
    // Instalments are numbered by due date and not by row id: row 2, due on 25 March, is 001 and
    // row 1, due on 10 April, is 002.
    l << "incluirinfPrazo"
      << "nParcela_197=001"
      << "dVenc_198=2026-03-25"
      << "vParcela_199=1500.00"
      << "salvarinfPrazo"
      << "incluirinfPrazo"
      << "nParcela_197=002"
      << "dVenc_198=2026-04-10"
      << "vParcela_199=1500.00"
      << "salvarinfPrazo";
    return l;
}

// Manifest 22 (number 56): one NF-e to Curitiba, its driver, no CIOT nor toll voucher, so its contractor goes.
inline QStringList Manifesto22(bool nt2021001) {
    QStringList l = Cabecalho(22, 56, MDFeTeste::Chave("58", "1", "000000056"), "2", {"qNFe_71=1"});
    l << "incluirinfMunDescarga"
      << "cMunDescarga_46=4106902"
      << "xMunDescarga_47=CURITIBA"
      << "incluirinfNFe"
      << "chNFe_58=" + MDFeTeste::Chave("55", "1", "000000088") << "salvarinfNFe"
      << "salvarinfMunDescarga";
    // False whatever the flag says: the vehicle combination is stored on the toll voucher, and
    // manifest 22 has none. Its lines are therefore the same with and without the technical note.
    l << Rodo(false);
    Q_UNUSED(nt2021001);
    l << "incluircondutor"
      << "xNome_rodo_13=MARIA SOUZA"
      << "CPF_rodo_14=98765432100"
      << "salvarcondutor";
    // The row also has a contract number, CT-9, and a value of 9000; neither has a line here.
    l << "INCLUIRINFCONTRATANTE"
      << "CNPJ_rodo_173=77888999000100"
      << "xNome_210=CONTRATANTE SA"
      << "SALVARINFCONTRATANTE";
    return l;
}

}  // namespace mdfe_tx2
using namespace mdfe_tx2;
