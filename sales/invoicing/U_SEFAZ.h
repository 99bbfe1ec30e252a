#pragma once
// Taxpayer-registry lookup ("Consulta Cadastro"): asks a state's taxpayer register for the registration
// of a CNPJ, through the document-manager service or the in-process NF-e component as the company's
// electronic-document parameters say, and keeps the replies one day in VELDA.CACHE_CADASTRO.
//
//   F_SEFAZ = new TF_SEFAZ(this);                         // with the caller, kept for its lifetime
//   switch (F_SEFAZ->ConsultaCNPJ(empresa, cgc, uf)) {    // 0 regular, 1 not regular, -1 no usable reply
//   ...
//   const QString xml = F_SEFAZ->XMLCadastro.XML;         // read right after the call
//
// ConsultaNovoCNPJ shows the dialog: the user picks the state, runs the lookup and chooses between the
// register's address and the postal-code service's.

#include <QString>
#include <memory>

#include "platform/ui/Form.h"

namespace ui {
class ComboBox;
class Label;
class Edit;
class Panel;
class RadioButton;
class cxButton;
}  // namespace ui

class TF_CEP;

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };
// "CNPJ", "IE" or "CPF".
QString NomeDocumento(TTipoDocumentoConsulta tipo);

struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;   // cStat: "111" one registration, "112" several
    QString MotivoRetorno;     // xMotivo, or the reason no reply came
    QString SituacaoCadastro;  // cSit: "1" enabled
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

class TF_SEFAZ : public ui::Form {
    Q_OBJECT
  public:
    // The service's read time-out.
    static constexpr int kTempoLeituraMs = 12000;

    explicit TF_SEFAZ(ui::Component* owner);
    ~TF_SEFAZ() override;
    QString ClassName() const override { return QStringLiteral("TF_SEFAZ"); }

    // The silent lookup. CodigoEmpresa is not used: the parameters are those of the session's company.
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    // The dialog; its result: 0 or 1 as ConsultaCNPJ, 3 postal code not found, 9 postal-code service
    // failed, -1 (or 2) nothing usable.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    void Inicializa(double CodigoEmpresa);
    // The text between the first <sTag> and the first </sTag>; empty when either is missing.
    static QString GetValueTag(const QString& sTag, const QString& sXML);
    static bool FindString(const QString& sSubString, const QString& sString);

    void FormShow(ui::Component& sender);
    void cxButton1Click(ui::Component& sender);
    void b_confirmarClick(ui::Component& sender);

    TXMLCadastro XMLCadastro;

    ui::Label* LUF;
    ui::ComboBox* cmbUF;
    ui::Label* LTipoDocumento;
    ui::Edit* edDocumento;
    ui::Label* LProgresso;
    ui::cxButton* cxButton1;
    ui::Panel* Panel1;
    ui::Label* L_nome;
    ui::RadioButton* R_endereco1;
    ui::RadioButton* R_endereco2;
    ui::Label* L_cep;
    ui::cxButton* b_confirmar;

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TF_CEP* _F_CEP = nullptr;
    int v_Height = 0;

    // The service's read (and connect) time-out in milliseconds; tests lower it.
    int TempoLeituraMs = kTempoLeituraMs;
    // Where "nfeConfig.ini" is looked for: the host program's folder.
    QString PastaPrograma;

  private:
    void RealizaConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& cadastro);
    void Progresso(const QString& texto);
    void PreencheEndereco(const QString& bloco, TXMLCadastro& cadastro);
    QString CidadeIBGE(const QString& codigoMunicipio, const QString& uf);
    std::unique_ptr<TF_CEP> cep_;
};

// The order list's instance.
extern TF_SEFAZ* F_SEFAZ;
