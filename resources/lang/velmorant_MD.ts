<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Velmorant</name>
    <message>
        <source>:account:</source>
        <translation>खाता</translation>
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
        <source>:connection_timeout:</source>
        <translation>कनेक्शन अस्वीकृत या प्रतीक्षा समय समाप्त। अपना इंटरनेट कनेक्शन जाँचें और फिर से प्रयास करें</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>联系人</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>正在创建单一文件</translation>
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
        <source>:email:</source>
        <translation>ईमेल</translation>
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
        <source>:error_sending_code:</source>
        <translation>कोड भेजने में त्रुटि। अपना ईमेल और इंटरनेट कनेक्शन जाँचें</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>कोड 5 मिनट के लिए मान्य है। कृपया कोड फिर से मँगाएँ</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>हो गया</translation>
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
        <source>:hint_encrypt_file:</source>
        <translation>加密文件和文件夹</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>正在向虚拟驱动器添加文件 ...</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>लॉग इन हो रहा है...</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>अमान्य कोड</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>चित्र पढ़ा नहीं जा सका। कोई दूसरा चित्र चुनें।</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>उपयोगकर्ता नाम या पासवर्ड अमान्य है।</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>खाते की कुंजियाँ नहीं बन सकीं। कुछ भी पंजीकृत नहीं हुआ; कृपया फिर से प्रयास करें।</translation>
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
        <source>:login:</source>
        <translation>प्रवेश करें</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>我</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>आगे</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>否</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>अभी तक खाता नहीं है? पंजीकरण करें!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>इस कंप्यूटर पर कोई कैमरा नहीं मिला।</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>दर्ज किए गए उपयोगकर्ता को पहले 'ऑनलाइन' लॉग इन करना चाहिए था।</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>पासवर्ड</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>पासवर्ड दोहराएँ</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>फिर से लें</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>सत्यापन कोड भेजा जा रहा है</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>मेरा नाम</translation>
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
        <source>:support:</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>फ़ोटो लें</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>उपयोगकर्ता सफलतापूर्वक बनाया गया</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>उपयोगकर्ता या ईमेल</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>उपयोगकर्ता नाम</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>कोड की जाँच हो रही है</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>आपके ईमेल पर एक सत्यापन कोड भेजा गया है। कृपया उसे नीचे लिखें।</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>हमें जानना है कि यह आप ही हैं</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Velmorant में प्रवेश</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Velmorant में पंजीकरण</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>请检查您的网络连接后再执行此操作。</translation>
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
        <source>:who_are_you:</source>
        <translation>आप कौन हैं?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>正在输入 ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>是</translation>
    </message>
</context>
</TS>
