// Each bank's bar code and printed nosso número through the slip component as the slip form fills it,
// worked out by hand from the bank's collection layout (the working above each case: weights, sums and
// remainders); the COM component giving the same digits; and the slips the bar code cannot carry.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "platform/cobranca/CampoLivre.h"
#include "platform/cobranca/CobreBemX.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/textprint/Saida.h"

namespace {

using Campos = std::vector<std::pair<const char*, const char*>>;

struct Caso {
    const char* nome;
    Campos campos;
    const char* vencimento;
    const char* valor;
    const char* codigo;
    const char* nossoNumero;
};

QDate Dia(const char* iso) {
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// The title's properties as the slip form sets them.
void Preenche(cobranca::TgbTitulo& t, const Campos& campos, const char* vencimento, const char* valor) {
    cobranca::TgbContaBancaria& c = t.Cedente.ContaBancaria;
    t.DataVencimento = QDateTime(Dia(vencimento), QTime());
    t.ValorDocumento = QString::fromLatin1(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    t.DataProcessamento = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    for (const auto& [nome, v] : campos) {
        const QString valorCampo = QString::fromUtf8(v);
        const QLatin1String n(nome);
        if (n == QLatin1String("Banco")) c.Banco.Codigo = valorCampo;
        else if (n == QLatin1String("Agencia")) c.CodigoAgencia = valorCampo;
        else if (n == QLatin1String("DigitoAgencia")) c.DigitoAgencia = valorCampo;
        else if (n == QLatin1String("Conta")) c.NumeroConta = valorCampo;
        else if (n == QLatin1String("DigitoConta")) c.DigitoConta = valorCampo;
        else if (n == QLatin1String("Posto")) c.PostoAgencia = valorCampo;
        else if (n == QLatin1String("CodigoCedente")) t.Cedente.CodigoCedente = valorCampo;
        else if (n == QLatin1String("DigitoCedente")) t.Cedente.DigitoCodigoCedente = valorCampo;
        else if (n == QLatin1String("Convenio")) t.Cedente.CodigoConvenio = valorCampo;
        else if (n == QLatin1String("Cedente7posicoes")) t.Cedente.Cedente7posicoes = valorCampo == QLatin1String("1");
        else if (n == QLatin1String("CobrancaRegistrada")) t.CobrancaRegistrada = valorCampo.toInt();
        else if (n == QLatin1String("Carteira")) t.Carteira = valorCampo;
        else if (n == QLatin1String("NossoNumero")) t.NossoNumero = valorCampo;
        else if (n == QLatin1String("Parcela")) t.Parcela = valorCampo;
        else if (n == QLatin1String("Processamento")) t.DataProcessamento = QDateTime(Dia(v), QTime(10, 0));
        else ADD_FAILURE() << "unknown field " << nome;
    }
}

// Due 01/04/2026 (factor: 10403 days since 07/10/1997, less 9000 after the restart = 1403) unless a
// case says otherwise. The general check digit is modulo 11 over the other 43 digits, weights 2..9 from
// the right, 11 - remainder, 0, 10 and 11 as 1.
const Caso kCasos[] = {
        // free field 000000 + 1234567 + 0000000501 + 17, no nosso numero digit; factor 1403; 43 digits x 2..9: sum 368, r 5 -> DV 6
        {"001 agreement of 7", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "1234567"}}, "2026-04-01", "100,00", "00196140300000100000000001234567000000050117", "12345670000000501"},
        // nosso numero 12345600501 x 9..2 from the right: sum 141, r 9 -> 9; factor 1403; 43 digits x 2..9: sum 495, r 0 -> DV 1
        {"001 agreement of 6, nosso numero 501", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "123456"}}, "2026-04-01", "250,50", "00191140300000250501234560050112340001234517", "12345600501-9"},
        // nosso numero 12345600005 x 9..2 from the right: sum 142, r 10 -> X; factor 1403; 43 digits x 2..9: sum 460, r 9 -> DV 2
        {"001 agreement of 6, nosso numero 5", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "5"}, {"Convenio", "123456"}}, "2026-04-01", "100,00", "00192140300000100001234560000512340001234517", "12345600005-X"},
        // nosso numero 12345600013 x 9..2 from the right: sum 132, r 0 -> 0; factor 1403; 43 digits x 2..9: sum 453, r 2 -> DV 9
        {"001 agreement of 6, nosso numero 13", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "13"}, {"Convenio", "123456"}}, "2026-04-01", "100,00", "00199140300000100001234560001312340001234517", "12345600013-0"},
        // nosso numero 12340000501 x 9..2 from the right: sum 102, r 3 -> 3; factor 1403; 43 digits x 2..9: sum 378, r 4 -> DV 7
        {"001 agreement of 4", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "1234"}}, "2026-04-01", "100,00", "00197140300000100001234000050112340001234517", "12340000501-3"},
        // agreement of 6, portfolio 18, a sequence past five digits: free field 123456 + 00000000012345678 (17, no digit) + service 21; factor 1403; 43 digits x 2..9: sum 485, r 1 -> DV 1
        {"001 agreement of 6, free nosso numero of 17", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "18"}, {"NossoNumero", "12345678"}, {"Convenio", "123456"}}, "2026-04-01", "100,00", "00191140300000100001234560000000001234567821", "00000000012345678"},
        // portfolio 16, the first sequence of six digits: 123456 + 00000000000100000 + 21; factor 1403; 43 digits x 2..9: sum 290, r 4 -> DV 7
        {"001 agreement of 6, portfolio 16, sequence 100000", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "16"}, {"NossoNumero", "100000"}, {"Convenio", "123456"}}, "2026-04-01", "100,00", "00197140300000100001234560000000000010000021", "00000000000100000"},
        // factor 9999; 43 digits x 2..9: sum 551, r 1 -> DV 1
        {"001 due 2025-02-21", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "1234567"}}, "2025-02-21", "100,00", "00191999900000100000000001234567000000050117", "12345670000000501"},
        // factor 1000; 43 digits x 2..9: sum 325, r 6 -> DV 5
        {"001 due 2025-02-22", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "1234567"}}, "2025-02-22", "100,00", "00195100000000100000000001234567000000050117", "12345670000000501"},
        // factor 1000; 43 digits x 2..9: sum 325, r 6 -> DV 5
        {"001 due 2000-07-03", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "1234567"}}, "2000-07-03", "100,00", "00195100000000100000000001234567000000050117", "12345670000000501"},
        // factor 9999; 43 digits x 2..9: sum 551, r 1 -> DV 1
        {"001 due 2049-10-13", {{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "1234567"}}, "2049-10-13", "100,00", "00191999900000100000000001234567000000050117", "12345670000000501"},
        // nosso numero 000000000001 x 2..9: sum 2, r 2 -> 9; factor 1403; 43 digits x 2..9: sum 396, r 0 -> DV 1
        {"033 nosso numero 1", {{"Banco", "033"}, {"CodigoCedente", "445566"}, {"Carteira", "101"}, {"NossoNumero", "1"}}, "2026-04-01", "100,00", "03391140300000100009044556600000000000190101", "000000000001-9"},
        // nosso numero 000000000005 x 2..9: sum 10, r 10 -> 1; factor 1403; 43 digits x 2..9: sum 376, r 2 -> DV 9
        {"033 nosso numero 5", {{"Banco", "033"}, {"CodigoCedente", "445566"}, {"Carteira", "101"}, {"NossoNumero", "5"}}, "2026-04-01", "100,00", "03399140300000100009044556600000000000510101", "000000000005-1"},
        // nosso numero 000000000014 x 2..9: sum 11, r 0 -> 0; factor 1403; 43 digits x 2..9: sum 371, r 8 -> DV 3
        {"033 nosso numero 14", {{"Banco", "033"}, {"CodigoCedente", "445566"}, {"Carteira", "101"}, {"NossoNumero", "14"}}, "2026-04-01", "100,00", "03393140300000100009044556600000000001400101", "000000000014-0"},
        // nosso numero 000000000006 x 2..9: sum 12, r 1 -> 0; factor 1403; 43 digits x 2..9: sum 377, r 3 -> DV 8
        {"033 nosso numero 6", {{"Banco", "033"}, {"CodigoCedente", "445566"}, {"Carteira", "101"}, {"NossoNumero", "6"}}, "2026-04-01", "100,00", "03398140300000100009044556600000000000600101", "000000000006-0"},
        // NC of 21110209000150000000140: mod10 3; x 2..7 sum 151 r 8; NC of 00000001: mod10 8; x 2..7 sum 19 r 8; factor 1403; 43 digits x 2..9: sum 296, r 10 -> DV 1
        {"041 nosso numero 1", {{"Banco", "041"}, {"Agencia", "1102"}, {"CodigoCedente", "900015"}, {"NossoNumero", "1"}}, "2026-04-01", "100,00", "04191140300000100002111020900015000000014033", "00000001-83"},
        // NC of 21110209000150000001140: mod10 2; x 2..7 sum 155 r 1; mod10 3; x 2..7 sum 157 r 3; NC of 00000011: mod10 7; x 2..7 sum 21 r 10; factor 1403; 43 digits x 2..9: sum 313, r 5 -> DV 6
        {"041 nosso numero 11", {{"Banco", "041"}, {"Agencia", "1102"}, {"CodigoCedente", "900015"}, {"NossoNumero", "11"}}, "2026-04-01", "100,00", "04196140300000100002111020900015000000114038", "00000011-71"},
        // free field 445566600010004000000501 x 2..9: sum 246, r 4 -> 7; nosso numero 14000000000000501: sum 60, r 5 -> 6; factor 1403; 43 digits x 2..9: sum 426, r 8 -> DV 3
        {"104 payee code of 6, registered", {{"Banco", "104"}, {"CodigoCedente", "445566"}, {"DigitoCedente", "6"}, {"Cedente7posicoes", "0"}, {"CobrancaRegistrada", "1"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "10493140300000100004455666000100040000005017", "14000000000000501-6"},
        // free field 445566600020004000000501 x 2..9: sum 253, r 0 -> 0; nosso numero 24000000000000501: sum 62, r 7 -> 4; factor 1403; 43 digits x 2..9: sum 420, r 2 -> DV 9
        {"104 payee code of 6, not registered", {{"Banco", "104"}, {"CodigoCedente", "445566"}, {"DigitoCedente", "6"}, {"Cedente7posicoes", "0"}, {"CobrancaRegistrada", "0"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "10499140300000100004455666000200040000005010", "24000000000000501-4"},
        // free field 123456700010004000000501 x 2..9: sum 181, r 5 -> 6; nosso numero 14000000000000501: sum 60, r 5 -> 6; factor 1403; 43 digits x 2..9: sum 375, r 1 -> DV 1
        {"104 payee code of 7, registered", {{"Banco", "104"}, {"CodigoCedente", "1234567"}, {"DigitoCedente", ""}, {"Cedente7posicoes", "1"}, {"CobrancaRegistrada", "1"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "10491140300000100001234567000100040000005016", "14000000000000501-6"},
        // free field 123456700020004000000501 x 2..9: sum 188, r 1 -> 0; nosso numero 24000000000000501: sum 62, r 7 -> 4; factor 1403; 43 digits x 2..9: sum 371, r 8 -> DV 3
        {"104 payee code of 7, not registered", {{"Banco", "104"}, {"CodigoCedente", "1234567"}, {"DigitoCedente", ""}, {"Cedente7posicoes", "1"}, {"CobrancaRegistrada", "0"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "10493140300000100001234567000200040000005010", "24000000000000501-4"},
        // 0900000000001 x 2..7: sum 65, r 10 -> 1; factor 1403; 43 digits x 2..9: sum 554, r 4 -> DV 7
        {"237 nosso numero 1", {{"Banco", "237"}, {"Agencia", "1234"}, {"Conta", "98765"}, {"Carteira", "09"}, {"NossoNumero", "1"}}, "2026-04-01", "250,75", "23797140300000250751234090000000000100987650", "09/00000000001-1"},
        // 0900000000007 x 2..7: sum 77, r 0 -> 0; factor 1403; 43 digits x 2..9: sum 566, r 5 -> DV 6
        {"237 nosso numero 7", {{"Banco", "237"}, {"Agencia", "1234"}, {"Conta", "98765"}, {"Carteira", "09"}, {"NossoNumero", "7"}}, "2026-04-01", "250,75", "23796140300000250751234090000000000700987650", "09/00000000007-0"},
        // 0900000000002 x 2..7: sum 67, r 1 -> P; factor 1403; 43 digits x 2..9: sum 556, r 6 -> DV 5
        {"237 nosso numero 2", {{"Banco", "237"}, {"Agencia", "1234"}, {"Conta", "98765"}, {"Carteira", "09"}, {"NossoNumero", "2"}}, "2026-04-01", "250,75", "23795140300000250751234090000000000200987650", "09/00000000002-P"},
        // DAC of 15504012310900000501 (x 2,1): sum 33 -> 7; DAC of 155040123: sum 26 -> 4; factor 1403; 43 digits x 2..9: sum 425, r 7 -> DV 4
        {"341 portfolio 109", {{"Banco", "341"}, {"Agencia", "1550"}, {"Conta", "40123"}, {"Carteira", "109"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "34194140300000100001090000050171550401234000", "109/00000501-7"},
        // DAC of 12600000501 (x 2,1): sum 10 -> 0; DAC of 155040123: sum 26 -> 4; factor 1403; 43 digits x 2..9: sum 370, r 7 -> DV 4
        {"341 portfolio 126", {{"Banco", "341"}, {"Agencia", "1550"}, {"Conta", "40123"}, {"Carteira", "126"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "34194140300000100001260000050101550401234000", "126/00000501-0"},
        // juliana 0916; DV1 0000000000501 x 2..9: sum 22 r 0 -> 0; 000000000050104+1234567+010426 = 1295097: sum 142 r 10 -> 1; factor 1403; 43 digits x 2..9: sum 479, r 6 -> DV 5
        {"399 CNR", {{"Banco", "399"}, {"CodigoCedente", "1234567"}, {"Carteira", "CNR"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "39995140300000100001234567000000000050109162", "0000000000501041"},
        // 0000000501 x 2..7: sum 22 r 0 -> 0; factor 1403; 43 digits x 2..9: sum 421, r 3 -> DV 8
        {"399 CSB", {{"Banco", "399"}, {"Agencia", "0033"}, {"Conta", "12345"}, {"DigitoConta", "67"}, {"Carteira", "CSB"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "39998140300000100000000000501000331234567001", "00000005010"},
        // 00000501 x 2..9: sum 22 r 0 -> 1; factor 1403; 43 digits x 2..9: sum 452, r 1 -> DV 1
        {"422", {{"Banco", "422"}, {"Agencia", "0040"}, {"DigitoAgencia", "0"}, {"Conta", "1234567"}, {"DigitoConta", "8"}, {"Carteira", "02"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "42291140300000100007004000123456780000050112", "000005011"},
        // nosso numero 0710051234526200501 x 2..9: sum 210 r 1 -> 0; free field 112620050100710051234510: sum 262 r 9 -> 2; factor 1403; 43 digits x 2..9: sum 460, r 9 -> DV 2
        {"748", {{"Banco", "748"}, {"Agencia", "0710"}, {"Posto", "05"}, {"CodigoCedente", "12345"}, {"Carteira", "1"}, {"NossoNumero", "501"}, {"Processamento", "2026-03-02"}}, "2026-04-01", "100,00", "74892140300000100001126200501007100512345102", "26/200501-0"},
        // 444400001234560000501 x 3197: sum 209 r 0 -> 0; factor 1403; 43 digits x 2..9: sum 500, r 5 -> DV 6
        {"756", {{"Banco", "756"}, {"Agencia", "4444"}, {"CodigoCedente", "123456"}, {"Carteira", "1"}, {"NossoNumero", "501"}, {"Parcela", "001"}}, "2026-04-01", "100,00", "75696140300000100001444401012345600005010001", "0000501-0"},
        // digit of 0019 121 0000000501 (x 2,1 from the right, products over 9 by their digits): 2+1+2+2+2+9+2 = 20 -> 0; free field 0019 121 1234567 0000000501 0; factor 1403; 43 digits x 2..9: sum 472, r 10 -> DV 1
        {"707", {{"Banco", "707"}, {"Agencia", "0019"}, {"Carteira", "121"}, {"Convenio", "1234567"}, {"NossoNumero", "501"}}, "2026-04-01", "100,00", "70791140300000100000019121123456700000005010", "121/0000000501-0"},
        // digit of 0001 110 0000004711: 1x2 + 1x1 + 7x2(5) + 4x1 + 1x1 + 1x2 + 1x1 = 16 -> 4; factor 1403; 43 digits x 2..9: sum 401, r 5 -> DV 6
        {"224", {{"Banco", "224"}, {"Agencia", "0001"}, {"Carteira", "110"}, {"Convenio", "7654321"}, {"NossoNumero", "4711"}}, "2026-04-01", "100,00", "22496140300000100000001110765432100000047114", "110/0000004711-4"},
        // digit of 0001 121 0000000012: 2x2 + 1x1 + 1x2 + 2x1 + 1x2 + 1x1 = 12 -> 8; factor 1403; 43 digits x 2..9: sum 264, r 0 -> DV 1
        {"246", {{"Banco", "246"}, {"Agencia", "0001"}, {"Carteira", "121"}, {"Convenio", "1111111"}, {"NossoNumero", "12"}}, "2026-04-01", "100,00", "24691140300000100000001121111111100000000128", "121/0000000012-8"},
        // digit of 0001 121 0000001000: 1x1 + 1x2 + 2x1 + 1x2 + 1x1 = 8 -> 2; factor 1403; 43 digits x 2..9: sum 288, r 2 -> DV 9
        {"604", {{"Banco", "604"}, {"Agencia", "0001"}, {"Carteira", "121"}, {"Convenio", "2222222"}, {"NossoNumero", "1000"}}, "2026-04-01", "100,00", "60499140300000100000001121222222200000010002", "121/0000001000-2"},
        // digit of 0002 112 0000000077: 7x2(5) + 7x1 + 2x2 + 1x1 + 1x2 + 2x1 = 21 -> 9; factor 1403; 43 digits x 2..9: sum 401, r 5 -> DV 6
        {"643", {{"Banco", "643"}, {"Agencia", "0002"}, {"Carteira", "112"}, {"Convenio", "3333333"}, {"NossoNumero", "77"}}, "2026-04-01", "100,00", "64396140300000100000002112333333300000000779", "112/0000000077-9"},
};

TEST(CampoLivre, EachBanksBarCodeAndNossoNumeroAsWorkedOutByHand) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        cobranca::TgbTitulo gb;
        Preenche(gb, c.campos, c.vencimento, c.valor);
        const cobranca::TgbCodigoBarra cb = gb.CodigoBarra();
        EXPECT_EQ(cb.Codigo, QLatin1String(c.codigo));
        EXPECT_EQ(cb.NossoNumero, QLatin1String(c.nossoNumero));
        EXPECT_EQ(cb.LinhaDigitavel, cobranca::TgbTitulo::LinhaDigitavelDoCodigo(cb.Codigo));
    }
}

TEST(CampoLivre, TheLargestAmountTheBarCodeHoldsStillPrints) {
    // 99.999.999,99 fills the ten amount digits; 43 digits x 2..9: sum 820, r 6 -> DV 5.
    cobranca::TgbTitulo gb;
    Preenche(gb, {{"Banco", "001"}, {"Carteira", "17"}, {"NossoNumero", "501"}, {"Convenio", "1234567"}}, "2026-04-01",
             "99999999,99");
    EXPECT_EQ(gb.CodigoBarra().Codigo, QStringLiteral("00195140399999999990000001234567000000050117"));
}

// The CobreBemX account as the COM route fills it: agency and account as "number-digit", the
// beneficiary code followed by its digit.
TEST(CampoLivre, TheComComponentPrintsTheSameDigitsAsTheSlipComponent) {
    struct Com {
        const char* caso;
        const char* banco;
        const char* carteira;
        const char* convenio;
        const char* agencia;
        const char* conta;
        const char* cedente;
        const char* nossoNumero;
        double valor;
    };
    const Com casos[] = {
        {"001 agreement of 7", "001", "17", "1234567", "1234-5", "12345-6", "4455666", "501", 100.00},
        {"237 nosso numero 2", "237", "09", "", "1234-5", "98765-0", "", "2", 250.75},
        {"341 portfolio 109", "341", "109", "", "1550", "40123-4", "", "501", 100.00},
        {"104 payee code of 6, registered", "104", "", "", "0104", "1-1", "4455666", "501", 100.00},
        {"707", "707", "121", "1234567", "0019", "", "", "501", 100.00},
    };
    for (const Com& c : casos) {
        SCOPED_TRACE(c.caso);
        const Caso* esperado = nullptr;
        for (const Caso& k : kCasos)
            if (QLatin1String(k.nome) == QLatin1String(c.caso)) esperado = &k;
        ASSERT_NE(esperado, nullptr);
        QTemporaryDir pasta;
        textprint::DefinePastaSaida(pasta.path());
        auto conta = cobranca::CriaCobreBemX();
        conta->CodigoBanco = QLatin1String(c.banco);
        conta->Carteira = QLatin1String(c.carteira);
        conta->CodigoConvenio = QLatin1String(c.convenio);
        conta->CodigoAgencia = QLatin1String(c.agencia);
        conta->NumeroContaCorrente = QLatin1String(c.conta);
        conta->CodigoCedente = QLatin1String(c.cedente);
        cobranca::DocumentoCobranca& d = conta->DocumentosCobranca.Add();
        d.NossoNumero = QLatin1String(c.nossoNumero);
        d.DataVencimento = QStringLiteral("01/04/2026");
        d.ValorDocumento = c.valor;
        conta->ImprimeBoletosSemPreview();
        textprint::DefinePastaSaida(QString());
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("cobrebemx-0001.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texto.endsWith(QStringLiteral("CodigoBarras=") + QLatin1String(esperado->codigo) +
                                   QStringLiteral("\r\nNossoNumeroImpresso=") + QLatin1String(esperado->nossoNumero) +
                                   QStringLiteral("\r\n")))
            << texto.toStdString();
    }
}

TEST(CampoLivre, ASlipTheBarCodeCannotCarryIsRefusedWithItsReason) {
    struct Recusa {
        const char* nome;
        Campos campos;
        const char* vencimento;
        const char* valor;
        const char* motivo;
    };
    const Campos bb{{"Banco", "001"}, {"Agencia", "1234"}, {"Conta", "12345"}, {"Carteira", "17"}, {"Convenio", "1234567"},
                    {"NossoNumero", "501"}};
    auto com = [&bb](std::initializer_list<std::pair<const char*, const char*>> troca) {
        Campos c = bb;
        for (const auto& t : troca) {
            bool achou = false;
            for (auto& p : c)
                if (QLatin1String(p.first) == QLatin1String(t.first)) p.second = t.second, achou = true;
            if (!achou) c.push_back(t);
        }
        return c;
    };
    const Recusa casos[] = {
        {"amount above the ten digits", bb, "2026-04-01", "100000000,00",
         "valor 100000000.00 fora do que o código de barras comporta (até 99.999.999,99)"},
        {"negative amount", bb, "2026-04-01", "-1,00", "valor -1.00 fora do que o código de barras comporta (até 99.999.999,99)"},
        {"due before the first factor 1000", bb, "2000-07-02", "100,00",
         "vencimento 02/07/2000 fora do que o fator de vencimento expressa (03/07/2000 a 13/10/2049)"},
        {"due after the second count's 9999", bb, "2049-10-14", "100,00",
         "vencimento 14/10/2049 fora do que o fator de vencimento expressa (03/07/2000 a 13/10/2049)"},
        {"nosso numero past the agreement of 7's ten digits", com({{"NossoNumero", "12345678901"}}), "2026-04-01", "100,00",
         "o nosso número 12345678901 passa das 10 posições do banco 001"},
        {"nosso numero past the agreement of 6's five digits", com({{"Convenio", "123456"}, {"NossoNumero", "100000"}}),
         "2026-04-01", "100,00", "o nosso número 100000 passa das 5 posições do banco 001"},
        {"bank without a layout", com({{"Banco", "453"}}), "2026-04-01", "100,00", "banco 453 sem leiaute de código de barras"},
        {"nosso numero past the free 17 of an agreement of 6",
         com({{"Convenio", "123456"}, {"Carteira", "18"}, {"NossoNumero", "123456789012345678"}}), "2026-04-01", "100,00",
         "o nosso número 123456789012345678 passa das 17 posições do banco 001"},
        {"Daycoval without the operation", com({{"Banco", "707"}, {"Agencia", "0019"}, {"Carteira", "121"}, {"Convenio", ""}}),
         "2026-04-01", "100,00", "falta o código da operação, exigido pelo banco 707"},
        {"Pine portfolio past its three positions", com({{"Banco", "643"}, {"Carteira", "1121"}, {"Convenio", "3333333"}}),
         "2026-04-01", "100,00", "a carteira 1121 passa das 3 posições do banco 643"},
        {"agreement missing", com({{"Convenio", ""}}), "2026-04-01", "100,00", "falta o convênio, exigido pelo banco 001"},
        {"agreement of 5 digits", com({{"Convenio", "12345"}}), "2026-04-01", "100,00",
         "convênio 12345 de 5 dígitos sem leiaute no banco 001"},
        {"Bradesco without agency", com({{"Banco", "237"}, {"Agencia", ""}, {"Carteira", "09"}}), "2026-04-01", "100,00",
         "falta a agência, exigido pelo banco 237"},
        {"Itau portfolio with the client's own number", com({{"Banco", "341"}, {"Carteira", "198"}}), "2026-04-01", "100,00",
         "a carteira 198 do banco 341 exige seu número e código do cliente, que o título não traz"},
        {"Caixa payee code of 6 without its digit", com({{"Banco", "104"}, {"CodigoCedente", "445566"}}), "2026-04-01",
         "100,00", "falta o dígito do código do beneficiário, exigido pelo banco 104"},
        {"Sicredi without the post", com({{"Banco", "748"}, {"CodigoCedente", "12345"}, {"Carteira", "1"}}), "2026-04-01",
         "100,00", "falta o posto, exigido pelo banco 748"},
        {"HSBC portfolio neither CNR nor CSB", com({{"Banco", "399"}, {"Carteira", "01"}}), "2026-04-01", "100,00",
         "carteira 01 sem leiaute no banco 399 (CNR ou CSB)"},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        cobranca::TgbTitulo gb;
        Preenche(gb, c.campos, c.vencimento, c.valor);
        try {
            gb.CodigoBarra();
            ADD_FAILURE() << "not refused";
        } catch (const cobranca::EBoletoRecusado& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.motivo));
        }
    }
    // The COM component writes no file for a document it refuses.
    QTemporaryDir pasta;
    textprint::DefinePastaSaida(pasta.path());
    auto conta = cobranca::CriaCobreBemX();
    conta->CodigoBanco = QStringLiteral("453");
    conta->DocumentosCobranca.Add().NossoNumero = QStringLiteral("501");
    EXPECT_THROW(conta->ImprimeBoletosSemPreview(), cobranca::EBoletoRecusado);
    textprint::DefinePastaSaida(QString());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
