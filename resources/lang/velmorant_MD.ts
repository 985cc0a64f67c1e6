<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Velmorant</name>
    <message>
        <source>:allocate_now:</source>
        <translation>अभी स्थान आरक्षित करें</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>एक स्तर ऊपर</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>सरल एन्क्रिप्शन</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant 出品</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>按 Enter 发送消息</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>联系人</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>बनाएँ</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>正在创建单一文件</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>वर्चुअल यूनिट बनाई जा रही है</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>正在解压</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>解密</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>正在解密</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>हटाएँ</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>दोहरा एन्क्रिप्शन</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>डायनामिक संग्रहण (अनुशंसित)</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>正在加密</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>वर्चुअल यूनिट नहीं बनाई जा सकी। स्थान और खाली जगह जाँचें।</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>छोटा आकार चुनें</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>यूनिट का आकार डिस्क में उपलब्ध स्थान से अधिक हो जाएगा।</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>निकालें</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>निकाला जा रहा है</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>फ़ाइल पढ़ने में त्रुटि। अमान्य या क्षतिग्रस्त फ़ाइल।</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>समाप्त करें</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>正在生成目录树</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>वापस</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>关于 Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>解密文件</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>यूनिट का आकार परिवर्तनशील है और फ़ाइलों के लिए स्थान आरक्षित नहीं होता</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>加密文件和文件夹</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>正在向虚拟驱动器添加文件 ...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>यूनिट का आकार निश्चित है और इसे बनाते समय आरक्षित किया जा सकता है</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>मौजूदा यूनिट आयात करें</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>पासवर्ड की मज़बूती: अच्छी</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>पासवर्ड की मज़बूती: अस्वीकार्य</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>पासवर्ड की मज़बूती: कम</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>पासवर्ड की मज़बूती: औसत</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>पासवर्ड की मज़बूती: उच्च</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>पासवर्ड की मज़बूती: बहुत कम</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Velmorant वर्चुअल यूनिट</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>更改语言</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>选择语言</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>स्थान</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>我</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>यह नई वर्चुअल यूनिट बनाने का सहायक है। यह पूरी प्रक्रिया में आपका मार्गदर्शन करेगा। वर्चुअल ड्राइव एक एन्क्रिप्टेड भौतिक फ़ाइल है, जो फ़ाइलों और फ़ोल्डरों के लिए कंटेनर का काम कर सकती है।</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>नई वर्चुअल यूनिट बनाएँ</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>अगला</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>否</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>बिना एन्क्रिप्शन (अनुशंसित नहीं)</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>कोई वर्चुअल यूनिट खुली नहीं है</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>खोलें</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>फ़ाइलें खोलें</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>फ़ोल्डर खोलें</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>चयनित विभाजन</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>विभाजन का आकार</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>पासवर्ड</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>पिछला</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>शेष स्थान</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>पासवर्ड दोबारा लिखें</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>नई वर्चुअल ड्राइव इस रूप में सहेजें ...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>आकार</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>निश्चित क्षमता</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>从图片提取</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>隐藏到图片</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>隐写术</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>कार्य रोका जा रहा है ...</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>यूनिट का नाम</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>फ़ाइल चयनित नहीं है</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>आपकी वर्चुअल ड्राइव अस्थायी रूप से अवरुद्ध है। शेष मिनट:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>चयनित यूनिट इस उपयोगकर्ता की नहीं है।</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>请检查您的网络连接后再执行此操作。</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>यूनिट का नाम और आकार</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>वर्चुअल यूनिट सफलतापूर्वक बनाई गई</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>वर्चुअल यूनिट सूची</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>वर्चुअल यूनिट सुरक्षा</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>आप इस यूनिट को कैसे एन्क्रिप्ट करना चाहते हैं?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>वर्चुअल ड्राइव संग्रहण</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>虚拟单元</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>想成为您的好友。</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant 将尝试运行。但为了获得最佳效果，</translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>分辨率至少需要 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>您的屏幕分辨率对 Velmorant 来说太小。</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>कोई फ़ाइल चयनित नहीं</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>正在输入 ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>गलत पासवर्ड</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>是</translation>
    </message>
</context>
</TS>
