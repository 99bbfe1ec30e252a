#pragma once
// Postal-code lookup: Consulta answers one code without showing anything; Pesquisa lets the user
// search by address and pick a result. What the service answers is kept in the local tables of
// cities and postal codes and left in Dados for the caller.

#include "core/IXQBCep.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class QSpinBox;

namespace data {
class Database;
}

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;  // 99999-999
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// Integer spin edit of the search panel.
class SpinEdit : public ui::WinControl {
    Q_OBJECT
public:
    explicit SpinEdit(ui::Component* owner, const QString& name = QString(), ui::Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TSpinEdit"); }
    bool IsFocusable() const override { return true; }
    int Value() const;
    void SetValue(int value);
    QString Text() const override { return QString::number(Value()); }
    void SetText(const QString& text) override { SetValue(text.toInt()); }

private:
    QSpinBox* spin_;
};

// Session information sent with every call: server, client, database and users of the session.
QString InfoSessaoBanco(data::Database& database);
// The database name followed by the CNPJ digits of the session's company; empty without a company row.
QString IdentificacaoBaseEmpresa(data::Database& database);

class TF_CEP : public ui::Form {
    Q_OBJECT
public:
    // Works on the library's session Data_Base.
    explicit TF_CEP(ui::Component* owner);
    ~TF_CEP() override;
    QString ClassName() const override { return QStringLiteral("TF_CEP"); }

    TDadosCEP Dados;
    // Installation settings of the service (address and hash framing).
    TConfiguracaoCEP Configuracao;

    // 0 found, -1 not found or not a postal code ("99999-999"), 9 any failure.
    int Consulta(const QString& pCEP);
    // -2 when the dialog was not closed with OK, else Consulta of the chosen row.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    void B_LocalizaClick(ui::Component& Sender);
    void B_OKClick(ui::Component& Sender);
    void B_CancelaClick(ui::Component& Sender);
    void cxGrid1DBTableView1DblClick(ui::GridTableView& Sender);
    void Pesquisar1Click(ui::Component& Sender);
    void OK1Click(ui::Component& Sender);
    void Cancela1Click(ui::Component& Sender);

    ui::Panel* pnlPesquisa;
    ui::Edit* edtMunic;
    ui::Edit* edtUf;
    ui::Edit* edtEnd;
    ui::Edit* edtBairro;
    SpinEdit* spnLimite;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Localiza;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    data::MemoryDataset* CDS;
    data::DataSource* DS;
    data::Query* Q_CEP;
    data::Query* Q_Cidade;

private:
    QString HashAutenticacao();
    std::unique_ptr<IXQBCep> Servico();

    data::Database* database_;
    std::unique_ptr<data::MemoryDataset> cds_;
    std::unique_ptr<data::DataSource> ds_;
    std::unique_ptr<data::Query> qCep_;
    std::unique_ptr<data::Query> qCidade_;
};
